// The table's layout: grid to world, card scale, fans, tilt and the sprite objects.
#include "TableFixture.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Felt;
using namespace SolitaireEngine;
using Platform::SceneObject;
using Platform::SpriteRenderer;

TEST_F(TableTest, LandscapeAreaAndColumns) {
    Build(smallGame, QSizeF(1920, 1080), 540);
    EXPECT_FLOAT_EQ(table->verticalSize, 880);
    EXPECT_NEAR(table->horizontalSize, 880.0 * 1920 / 1080, 1e-3);
    EXPECT_FLOAT_EQ(SolitaireComponent::orthoScale(), 108);
    game->width = 8;
    EXPECT_NEAR(table->_layoutXtoScreen(0), -684.444, 0.01);
    EXPECT_TRUE(log.contains(QStringLiteral("CreateSprites")));
    EXPECT_TRUE(log.contains(QStringLiteral("(1564.44,880)")));
}

TEST_F(TableTest, RowsInBothOrientations) {
    for (QSizeF screen : {QSizeF(1920, 1080), QSizeF(1080, 1920)}) {
        Build(smallGame, screen, 540);
        game->height = 4;
        bool portrait = screen.height() > screen.width();
        float v = table->verticalSize;
        EXPECT_NEAR(table->_layoutYtoScreen(0), 0.375 * v, 1e-3) << portrait;
        EXPECT_NEAR(table->_layoutYtoScreen(3), (portrait ? -0.125 : -0.375) * v, 1e-3);
    }
}

TEST_F(TableTest, CardScaleFitsTheTighterAxis) {
    // Drawn cards fill their column (with half a column to spare) or their row (with a quarter
    // row), whichever is tighter, and never overflow the other. The grid is 6.5 x 3.5: the
    // definition's size and half a cell.
    for (QSizeF screen : {QSizeF(1920, 1080), QSizeF(1080, 1920)}) {
        Build(smallGame, screen, 540);
        QSizeF drawn = table->cardBackSprites[0]->Size() * table->cardScale;
        float across = float(drawn.width()) * 7.0f / table->horizontalSize;
        float down = float(drawn.height()) * 3.75f / table->verticalSize;
        EXPECT_NEAR(std::max(across, down), 1, 0.01) << screen.width();
        EXPECT_LE(std::min(across, down), 1.01) << screen.width();
    }
    float portraitScale = table->cardScale;
    Build(smallGame, QSizeF(1920, 1080), 540);
    EXPECT_LT(portraitScale, table->cardScale);
    QSizeF card = table->cardBackSprites[0]->Size();
    Build(smallGame, QSizeF(1080, 1920), 540);
    // The sheet is decoded near the drawn size, here well below its own, and keeps its world
    // size.
    const Platform::Sprite& first = *table->cardBackSprites[0];
    EXPECT_LT(first.pixelsPerUnit, 1);
    EXPECT_GE(first.rect.width(), card.width() * table->cardScale);
    EXPECT_NEAR(first.Size().width(), card.width(), 1);
    EXPECT_FLOAT_EQ(RendererOf(SpriteOf(Pile(4)->TopCard()))->Object().localScale.x(),
                    table->cardScale);
}

TEST_F(TableTest, SpriteObjectsNamedAndLinked) {
    Build(smallGame);
    // Per pile one placeholder, then one object per card, each with a design and a shadow child.
    size_t cards = 0;
    for (const auto& pile : game->stacks) {
        SceneObject* ph = PlaceholderOf(pile.get());
        ASSERT_NE(ph, nullptr);
        EXPECT_EQ(ph->name, "??");
        EXPECT_EQ(ph->GetComponent<CardComponent>()->stack, pile.get());
        for (const CardRef& c : pile->cards) {
            SceneObject* o = SpriteOf(c);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->name.toStdString(), c->GetNotation());
            ASSERT_EQ(o->Children().size(), 2u);
            EXPECT_TRUE(o->Children()[0]->name.startsWith("card_"));
            EXPECT_TRUE(o->Children()[0]->name.endsWith("_design"));
            EXPECT_TRUE(o->Children()[1]->name.endsWith("_shadow"));
            EXPECT_EQ(o->GetComponent<CardComponent>()->card, c);
            ++cards;
        }
    }
    EXPECT_EQ(cards, 52u);
    size_t sprites = 0;
    for (SceneObject* child : tableObject->Children())
        if (child->GetComponent<CardComponent>()) ++sprites;
    EXPECT_EQ(sprites, 52u + game->stacks.size());
    SolStack* tableau = Pile(4);
    SpriteRenderer* ph = RendererOf(PlaceholderOf(tableau));
    EXPECT_EQ(ph->color, (Platform::Color{0.2f, 0.2f, 0.2f, 0.7f}));
    // The loader moves every pile a quarter cell in: the tableau lies at (0.25, 1.25) of a grid
    // 6.5 wide, 0.25 + 1.25 x 6.5 x 104 orders above the base, over the whole first row.
    EXPECT_EQ(ph->sortingOrder, 945);
}

TEST_F(TableTest, FaceDownCardsShowTheBackAndDesign) {
    Build(smallGame);
    SolStack* t = Pile(6);
    ASSERT_EQ(t->Count(), 3);
    SceneObject* down = SpriteOf(t->CardAt(0));
    SceneObject* up = SpriteOf(t->TopCard());
    EXPECT_EQ(RendererOf(down)->sprite, table->cardBackSprites[52]);
    EXPECT_TRUE(down->Children()[0]->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_EQ(RendererOf(up)->sprite, table->cardBackSprites[size_t(t->TopCard()->GetIndex())]);
    EXPECT_FALSE(up->Children()[0]->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(up->Children()[1]->GetComponent<SpriteRenderer>()->Enabled());
    // Each card two orders above the one below, the design in between.
    EXPECT_EQ(RendererOf(up)->sortingOrder, RendererOf(down)->sortingOrder + 4);
    EXPECT_EQ(down->Children()[0]->GetComponent<SpriteRenderer>()->sortingOrder,
              RendererOf(down)->sortingOrder + 1);

    // A table that maps the back to the placeholder's position draws the placeholder sprite.
    table->spriteIndices.spriteIndices[52] = 53;
    table->UpdateSprites(true);
    EXPECT_EQ(RendererOf(down)->sprite, table->placeHolder);
}

TEST_F(TableTest, FansOfWasteStockAndLongPiles) {
    Build(smallGame);
    const float os = SolitaireComponent::orthoScale();
    SetCards(1, "H2 H3 H4 H5 H6 H7 H8 H9 HX HJ");
    std::string stock;
    for (int i = 0; i < 24; ++i)
        stock += "-S" + std::string(1, "A23456789XJQK"[i % 13]) + " ";
    SetCards(0, stock);
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "D" + std::string(1, "A23456789XJQK"[i % 13]) + " ";
    SetCards(4, thirty);
    table->CreateSprites();

    SolStack* waste = Pile(1);
    float X = table->_layoutXtoScreen(waste->x), Y = table->_layoutYtoScreen(waste->y);
    for (int i = 0; i < 10; ++i) {
        const Card& c = *waste->CardAt(i);
        EXPECT_EQ(RendererOf(SpriteOf(waste->CardAt(i)))->Enabled(), i >= 5) << i;
        float shift = i <= 7 ? 0 : (i - 7) * 0.35f * os;
        EXPECT_NEAR(c.x, X + shift, 1e-3) << i;
        EXPECT_NEAR(c.y, Y, 1e-3) << i;
    }

    SolStack* talon = Pile(0);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(RendererOf(SpriteOf(talon->CardAt(i)))->Enabled(), i >= 21) << i;
        EXPECT_FLOAT_EQ(talon->CardAt(i)->y, table->_layoutYtoScreen(talon->y));
    }

    SolStack* pile = Pile(4);
    float top = table->_layoutYtoScreen(pile->y);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(pile->CardAt(i)->y, top) << i;
    EXPECT_FALSE(RendererOf(SpriteOf(pile->CardAt(1)))->Enabled());
    EXPECT_TRUE(RendererOf(SpriteOf(pile->CardAt(2)))->Enabled());
    EXPECT_LT(pile->CardAt(5)->y, top);
}

TEST_F(TableTest, LongFanSqueezedAboveTheLastRow) {
    Build(smallGame);
    std::string run;
    for (int i = 0; i < 10; ++i)
        run += "C" + std::string(1, "A23456789XJQK"[i % 13]) + " ";
    SetCards(4, run);
    table->CreateSprites();
    // The fan may reach down to the last row of a grid 3.5 rows tall in a height of 880,
    // (1.75 - 3) x 880 / 3.5, or further, while the whole card stays inside the area.
    const float cardHeight = float(table->cardBackSprites[0]->Size().height()) * table->cardScale;
    const float bottom = std::min(-314.286f, -440 + cardHeight / 2);
    ASSERT_LT(bottom, -314.286f);
    SolStack* pile = Pile(4);
    // Squeezed until the top card is no lower than that, each step of the fan equal.
    EXPECT_GE(pile->TopCard()->y, bottom - 1e-3f);
    EXPECT_LT(pile->TopCard()->y, bottom + 0.05f * SolitaireComponent::orthoScale());
    float first = pile->CardAt(1)->y - pile->CardAt(0)->y;
    EXPECT_LT(first, 0);
    EXPECT_GT(-first, 0.45f * 0.5f * SolitaireComponent::orthoScale());
    EXPECT_LT(-first, 0.45f * SolitaireComponent::orthoScale());
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(pile->CardAt(i)->y - pile->CardAt(i - 1)->y, first, 1e-2) << i;
    EXPECT_FLOAT_EQ(pile->CardAt(0)->y, table->_layoutYtoScreen(pile->y));
    // Drawing orders stay within the pile: two per card above the placeholder.
    int ph = RendererOf(PlaceholderOf(pile))->sortingOrder;
    EXPECT_EQ(RendererOf(SpriteOf(pile->TopCard()))->sortingOrder, ph + 1 + 2 * 9);

    // A fan too long for any squeeze stops tightening at 0.49; the bottom half of its 52 cards
    // lies under the 26 spread ones.
    std::string longRun;
    for (int i = 0; i < 52; ++i)
        longRun += "S" + std::string(1, "A23456789XJQK"[i % 13]) + " ";
    SetCards(4, longRun);
    table->CreateSprites();
    float step = pile->CardAt(30)->y - pile->CardAt(29)->y;
    EXPECT_NEAR(-step, 0.49f * 0.45f * SolitaireComponent::orthoScale(), 0.05f);
}

TEST_F(TableTest, TiltSeedsAreFixed) {
    Build(smallGame);
    EXPECT_EQ(table->_getJitter(-5), table->_getJitter(0));
    for (int i = 0; i < 52; ++i) {
        EXPECT_GE(table->_getJitter(i), -3.0f);
        EXPECT_LT(table->_getJitter(i), 3.0f);
    }
    std::vector<float> seeds = table->cardSeeds;
    EXPECT_GE(seeds.size(), 52u);
    table->CreateSprites();
    EXPECT_EQ(table->cardSeeds, seeds);
    SolitaireEngine::Rand r(1);
    EXPECT_FLOAT_EQ(seeds[0], float(r.NextDouble()));

    table->messyCards = true;
    table->UpdateSprites(true);
    const CardRef& c = Pile(4)->TopCard();
    QQuaternion want = QQuaternion::fromAxisAndAngle(0, 0, 1, table->_getJitter(c->GetIndex()));
    EXPECT_NEAR(QQuaternion::dotProduct(SpriteOf(c)->localRotation, want), 1, 1e-5);
}

TEST_F(TableTest, ScreenSizeChangeRebuilds) {
    Build(smallGame, QSizeF(1920, 1080));
    SceneObject* before = SpriteOf(Pile(4)->TopCard());
    runtime.SetScreenSize(QSizeF(1080, 1920));
    Frames(1);
    EXPECT_EQ(table->screenWidth, 1080);
    EXPECT_NE(SpriteOf(Pile(4)->TopCard()), before);
    // Row 1 in portrait shares the height with two extra rows.
    EXPECT_NEAR(Pile(4)->TopCard()->y, table->_layoutYtoScreen(Pile(4)->y), 1e-3);
}

TEST_F(TableTest, MissingDefinitionKeepsTheGameAndStartWithoutOneDrawsNothing) {
    Build(smallGame);
    SolGame* kept = table->game.get();
    table->LoadGame(QStringLiteral("not-a-game"));
    EXPECT_EQ(table->game.get(), kept);

    runtime.SetScreenSize(QSizeF(1280, 720));
    Platform::Scene& empty = runtime.NewEmptyScene();
    empty.CreateObject("Main Camera")->AddComponent<Platform::Camera>()->orthographicSize = 540;
    auto* bare = empty.CreateObject("Table")->AddComponent<SolitaireComponent>();
    bare->gameFile = QStringLiteral("not-a-game");
    empty.RunStarts();
    Frames(3);
    EXPECT_EQ(bare->game, nullptr);
    bare->NewGame(0);
    bare->Undo();
    bare->Hint();
    for (SceneObject* child : bare->Object().Children())
        EXPECT_EQ(child->GetComponent<CardComponent>(), nullptr);
}

TEST_F(TableTest, StartPlaysTheStoredDefaultGameElseKlondike) {
    runtime.SetScreenSize(QSizeF(1280, 720));
    for (QString stored : {QString(), QStringLiteral("freecell.txt")}) {
        if (!stored.isEmpty()) Store().SetString("defaultGame", stored);
        Platform::Scene& s = runtime.NewEmptyScene();
        s.CreateObject("Main Camera")->AddComponent<Platform::Camera>()->orthographicSize = 540;
        auto* t = s.CreateObject("Table")->AddComponent<SolitaireComponent>();
        s.RunStarts();
        ASSERT_NE(t->game, nullptr);
        EXPECT_EQ(t->game->title, stored.isEmpty() ? "Klondike" : "FreeCell");
        EXPECT_EQ(t->gameFile, stored.isEmpty() ? "klondike" : stored);
        // Stored settings are off on a fresh store.
        EXPECT_FALSE(t->fancyDragging);
        EXPECT_FALSE(t->messyCards);
        EXPECT_EQ(t->cardback, "cardBack0");
    }
}

TEST_F(TableTest, PreviewShrinksTheTableIntoItsArea) {
    runtime.SetScreenSize(QSizeF(1920, 1080));
    QQuickItem root;
    root.setSize(QSizeF(1920, 1080));
    QQuickItem area(&root);
    area.setPosition(QPointF(960, 0));
    area.setSize(QSizeF(960, 540));
    Platform::Scene& s = runtime.NewEmptyScene(QStringLiteral("Scenes/SelectScene"));
    s.CreateObject("Main Camera")->AddComponent<Platform::Camera>()->orthographicSize = 540;
    auto* preview = s.CreateObject("Preview")->AddComponent<SolitaireComponent>();
    preview->previewOnly = true;
    preview->previewArea = &area;
    preview->messyCards = true;
    preview->gameFile = QStringLiteral("klondike");
    s.RunStarts();
    ASSERT_NE(preview->game, nullptr);
    EXPECT_EQ(preview->GetComponent<DragDropCardsComponent>(), nullptr);
    EXPECT_FALSE(area.isVisible());
    EXPECT_FLOAT_EQ(preview->previewScale, 0.5f);
    // The settings of a preview are the scene's, not the stored ones.
    EXPECT_TRUE(preview->messyCards);
    // The first tableau, at (0.25, 1.25) of a grid 7.5 x 4.5, lies at (-625.778, 97.778) on the
    // table; half of that, moved to the centre of the top right quarter, (480, 270) in the
    // camera's 1920 x 1080 world units.
    SolStack* pile = preview->game->StackAt(6);
    EXPECT_NEAR(pile->CardAt(0)->x, -312.889 + 480, 1e-2);
    EXPECT_NEAR(pile->CardAt(0)->y, 48.889 + 270, 1e-2);
    EXPECT_FLOAT_EQ(static_cast<SceneObject*>(pile->viewObject)->localScale.x(),
                    0.5f * preview->cardScale);
}
