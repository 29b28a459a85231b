// The table's geometry without a scene: the screen and a grid in, places and orders out, checked
// against values worked out by hand.
#include "table/TableLayout.h"
#include "engine/rules/SolStack.h"
#include "table/CardMotion.h"

#include <gtest/gtest.h>

#include <string>

using namespace Felt;
using namespace SolitaireEngine;

namespace {

TableView View(float width, float height, float halfHeight, float banner, float unit = 1,
               bool preview = false) {
    TableView v;
    v.screenWidth = width;
    v.screenHeight = height;
    v.halfHeight = halfHeight;
    v.bannerHeight = banner;
    v.unit = unit;
    v.preview = preview;
    return v;
}

// `count` cards of one suit; the first `closed` lie face down.
void Deal(SolStack& pile, int count, int closed = 0) {
    for (int i = 0; i < count; ++i) {
        CardRef c = CardRef::New(std::string("S") + "A23456789XJQK"[i % 13]);
        c->open = i >= closed;
        pile.cards.push_back(std::move(c));
    }
}

const PilePlace origin{0, 0, 1, 100};

} // namespace

TEST(TableLayout, AreaAndColumnsOfALandscapeScreen) {
    // 1080 pixels tall for a half-height of 540, less a banner of 200.
    TableLayout l(View(1920, 1080, 540, 200), 8, 4);
    EXPECT_FLOAT_EQ(l.verticalSize, 880);
    EXPECT_NEAR(l.horizontalSize, 1564.444, 1e-3);
    EXPECT_NEAR(l.ColumnX(0), -684.444, 1e-3);
    EXPECT_NEAR(l.ColumnX(7), 684.444, 1e-3);
    EXPECT_NEAR(l.ColumnX(3.5f), 0, 1e-3);
}

TEST(TableLayout, RowsCloseUpInPortraitAndMoreSoInAPortraitPreview) {
    struct Case {
        const char* name;
        TableView view;
        float row0, row3;
    };
    const Case cases[] = {
        {"landscape", View(1920, 1080, 540, 200), 330, -330},
        {"portrait", View(1080, 1920, 540, 200), 330, -110},
        {"portrait preview", View(1080, 1920, 540, 200, 1, true), 330, 0},
        // A landscape preview is laid out as the table itself.
        {"landscape preview", View(1920, 1080, 540, 200, 1, true), 330, -330},
    };
    for (const Case& c : cases) {
        TableLayout l(c.view, 8, 4);
        EXPECT_NEAR(l.RowY(0), c.row0, 1e-3) << c.name;
        EXPECT_NEAR(l.RowY(3), c.row3, 1e-3) << c.name;
        // Without a known card height fans stop at the last row of the plain rule.
        EXPECT_NEAR(l.FanBottom(), -330, 1e-3) << c.name;
    }
}

TEST(TableLayout, APortraitTableSpansTheScreensWidth) {
    struct Case {
        const char* name;
        TableView view;
        float horizontal;
    };
    // The visible width of a 1080 x 1920 screen is 1080 x 1080 / 1920 = 607.5 units.
    const Case cases[] = {
        {"portrait: the width less 1.5 % a side", View(1080, 1920, 540, 200), 607.5f * 0.97f},
        {"portrait preview: the plain rule", View(1080, 1920, 540, 200, 1, true), 495},
        {"landscape: the plain rule", View(1920, 1080, 540, 200), 1564.444f},
        // A banner thinner than the margins: the plain rule is the wider.
        {"portrait, thin banner", View(1080, 1920, 540, 10), 1070 * 1080.0f / 1920},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TableLayout(c.view, 7, 4).horizontalSize, c.horizontal, 1e-2) << c.name;
}

TEST(TableLayout, FansReachTheAreasBottomWithAWholeCard) {
    struct Case {
        const char* name;
        float cardHeight;
        bool preview;
        float bottom;
    };
    // Area 880 tall, grid 4 rows: the last row lies at -330, the area's edge at -440.
    const Case cases[] = {
        {"short card: down to the edge less half a card", 100, false, -390},
        {"card taller than a row: the last row", 240, false, -330},
        {"preview: the last row", 100, true, -330},
    };
    for (const Case& c : cases) {
        TableView view = View(1920, 1080, 540, 200, 1, c.preview);
        view.cardHeight = c.cardHeight;
        EXPECT_NEAR(TableLayout(view, 8, 4).FanBottom(), c.bottom, 1e-3) << c.name;
    }
}

TEST(TableLayout, CardScaleFitsTheTighterAxis) {
    // A 10 x 8 area; a grid of 9.5 x 3.75 leaves one unit per column and two per row.
    TableLayout l(View(1000, 800, 5, 2), 9.5f, 3.75f);
    ASSERT_FLOAT_EQ(l.horizontalSize, 10);
    ASSERT_FLOAT_EQ(l.verticalSize, 8);
    EXPECT_FLOAT_EQ(l.CardScale(1, 1.6f), 1);
    EXPECT_FLOAT_EQ(l.CardScale(0.5f, 2.5f), 0.8f);
}

TEST(TableLayout, PileOrdersRiseByRowAboveWholeRowsOfCards) {
    struct Case {
        float x, y;
        int order;
    };
    for (Case c : {Case{0, 0, 100}, Case{3, 0, 103}, Case{1.5f, 0, 101}, Case{0, 1, 724},
                   Case{2, 1, 726}, Case{0, 0.5f, 412}}) {
        Tableau t;
        t.x = c.x;
        t.y = c.y;
        EXPECT_EQ(TableLayout::PileSortingOrder(t, 6), c.order) << c.x << "," << c.y;
    }
}

TEST(TableLayout, PreviewShrinksTheTableOntoItsAreaCentre) {
    TableLayout l(View(1920, 1080, 540, 200), 8, 4);
    // The top right quarter of the screen: the camera sees 1920 x 1080 world units, so the
    // quarter's centre is at (480, 270) whatever the bands take of the layout area.
    PreviewFit fit = l.FitPreview({960, 540, 960, 540});
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    EXPECT_NEAR(fit.dx, 480, 1e-3);
    EXPECT_NEAR(fit.dy, 270, 1e-3);
    Tableau t;
    PilePlace at = l.PlacePile(t, fit);
    EXPECT_NEAR(at.x, 137.778, 1e-3);
    EXPECT_NEAR(at.y, 435, 1e-3);
    EXPECT_FLOAT_EQ(at.scale, 0.5f);
    // A tall narrow strip and a wide low one: the smaller share, so the table stays inside.
    EXPECT_FLOAT_EQ(l.FitPreview({0, 0, 480, 1080}).scale, 0.25f);
    EXPECT_FLOAT_EQ(l.FitPreview({0, 0, 960, 270}).scale, 0.25f);
    // The selection screen's frame: 62% of the width, 65% of the height.
    EXPECT_NEAR(l.FitPreview({700, 100, 1190, 702}).scale, 0.6198, 1e-4);
}

TEST(TableLayout, WasteShowsItsTopThreeAndTheThreeUnderThem) {
    TableLayout l(View(1000, 800, 5, 2), 5, 3);
    Waste w;
    Deal(w, 10);
    std::vector<CardPlace> fan = l.Fan(w, origin);
    ASSERT_EQ(fan.size(), 10u);
    const float x[] = {0, 0, 0, 0, 0, 0, 0, 0, 0.35f, 0.7f};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fan[i].visible, i >= 5) << i;
        EXPECT_NEAR(fan[i].x, x[i], 1e-5) << i;
        EXPECT_FLOAT_EQ(fan[i].y, 0) << i;
        EXPECT_EQ(fan[i].sortingOrder, 101 + 2 * i) << i;
    }
}

TEST(TableLayout, StockDrawsOnlyItsTopThreeOnItsPlace) {
    TableLayout l(View(1000, 800, 5, 2), 5, 3);
    Talon stock;
    Deal(stock, 24, 24);
    std::vector<CardPlace> fan = l.Fan(stock, PilePlace{2, 3, 1, 100});
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(fan[i].visible, i >= 21) << i;
        EXPECT_FLOAT_EQ(fan[i].x, 2) << i;
        EXPECT_FLOAT_EQ(fan[i].y, 3) << i;
    }
}

TEST(TableLayout, VerticalFanGivesFaceDownCardsANarrowerStrip) {
    // Tall enough that nothing is squeezed.
    TableLayout l(View(1000, 800, 50, 0), 5, 3);
    Tableau t;
    Deal(t, 5, 3);
    std::vector<CardPlace> fan = l.Fan(t, origin);
    const float y[] = {0, -0.2925f, -0.585f, -0.8775f, -1.3275f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(fan[i].y, y[i], 1e-5) << i;
        EXPECT_FLOAT_EQ(fan[i].x, 0) << i;
        EXPECT_TRUE(fan[i].visible) << i;
    }
    // The unit of card offsets scales every strip.
    TableLayout big(View(1000, 800, 500, 0, 10), 5, 3);
    EXPECT_NEAR(big.Fan(t, origin)[4].y, -13.275f, 1e-4);
}

TEST(TableLayout, PileWithoutASpreadSettingFansHalfADeck) {
    TableLayout l(View(1000, 800, 50, 0), 5, 3);
    Tableau t;
    Deal(t, 30);
    std::vector<CardPlace> fan = l.Fan(t, origin);
    for (int i = 0; i <= 4; ++i)
        EXPECT_FLOAT_EQ(fan[i].y, 0) << i;
    EXPECT_FALSE(fan[1].visible);
    EXPECT_TRUE(fan[2].visible);
    EXPECT_NEAR(fan[5].y, -0.45f, 1e-5);
    EXPECT_NEAR(fan[29].y, -0.45f * 25, 1e-4);
}

TEST(TableLayout, ASpreadSettingOutOfRangeFansAsTheDefaultOrTheWholePile) {
    TableLayout l(View(1000, 800, 50, 0), 5, 3);
    auto fan = [&](int showCards) {
        Tableau t;
        t.showCards = showCards;
        Deal(t, 30);
        return l.Fan(t, origin);
    };
    struct Case {
        int showCards, fansAs;
    };
    for (Case c :
         {Case{-5, -1}, Case{-2147483647 - 1, -1}, Case{2147483647, 30}, Case{1 << 24, 30}}) {
        std::vector<CardPlace> got = fan(c.showCards), expected = fan(c.fansAs);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].y, expected[i].y) << c.showCards << " card " << i;
            EXPECT_EQ(got[i].visible, expected[i].visible) << c.showCards << " card " << i;
        }
    }
}

TEST(TableLayout, LongFanSqueezedToTheLastRowThenNoFurtherThanAboutHalf) {
    // Two rows in a height of 12: the last row lies at -3.
    TableLayout l(View(1200, 1000, 6, 0), 5, 2);
    ASSERT_FLOAT_EQ(l.FanBottom(), -3);
    Tableau ten;
    Deal(ten, 10);
    std::vector<CardPlace> fan = l.Fan(ten, origin);
    // 9 strips of 0.45 reach -4.05; at a squeeze of 0.74 they end at -2.997.
    EXPECT_NEAR(fan[9].y, -2.997f, 1e-4);
    EXPECT_NEAR(fan[1].y, -0.333f, 1e-4);
    EXPECT_FLOAT_EQ(fan[0].y, 0);
    EXPECT_EQ(fan[9].sortingOrder, 101 + 18);

    // 25 strips would need a squeeze of 0.27; it stops at 0.49.
    Tableau deck;
    Deal(deck, 52);
    fan = l.Fan(deck, origin);
    EXPECT_FLOAT_EQ(fan[26].y, 0);
    EXPECT_NEAR(fan[27].y, -0.2205f, 1e-4);
    EXPECT_NEAR(fan[51].y, -5.5125f, 1e-3);

    // A horizontal fan is never squeezed.
    Waste w;
    w.showCards = 52;
    Deal(w, 52);
    fan = l.Fan(w, PilePlace{0, -4, 1, 100});
    EXPECT_NEAR(fan[51].x, 51 * 0.35f, 1e-3);
}

TEST(CardMotion, SpeedCarriedFromCardToCard) {
    struct Case {
        float carried, distance, speed;
    };
    const Case cases[] = {
        {0.4f, 10, 1.5f},   // far: 30 % of the way, halved
        {0.4f, 1, 0.2f},    // the last unit is not far
        {0.4f, 0.5f, 0.2f}, // the first of two cards half a unit away
        {0.2f, 0.5f, 0.1f}, // the second gets half the first one's speed
        {1.5f, 0.5f, 0.25f}, {0.4f, 0.3f, 0.15f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CardMotion::SettleSpeed(c.carried, c.distance), c.speed)
            << c.carried << " " << c.distance;
}

TEST(CardMotion, PointingAngleTurnsTheUpDirectionAlongTheMove) {
    struct Case {
        float x, y, degrees;
    };
    for (Case c :
         {Case{0, 1, 0}, Case{1, 0, -90}, Case{-1, 0, 90}, Case{1, 1, -45}, Case{0, -1, -180}})
        EXPECT_NEAR(CardMotion::PointingAngle(QVector2D(c.x, c.y)), c.degrees, 1e-4)
            << c.x << "," << c.y;
}
