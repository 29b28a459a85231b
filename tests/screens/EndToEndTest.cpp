// Whole paths a player takes, by pointer events only: from the menu to a chosen game, and from
// the options to a table drawn with the chosen card set.
#include "ScreenFixture.h"

#include <algorithm>

#include "platform/SpriteRenderer.h"
#include "screens/SceneNames.h"
#include "table/SolitaireComponent.h"

using namespace Felt;

namespace {

class EndToEndTest : public ScreenTest {
protected:
    // Clicks a button and waits for the scene it leads to, faded in.
    void ClickThrough(QQuickItem* button, const QString& scene) {
        ASSERT_NE(button, nullptr) << scene.toStdString();
        Click(button);
        ASSERT_TRUE(StepUntilScene(scene)) << scene.toStdString();
        Step(fadeInFrames);
    }
    // Drags the list upwards with the mouse until `item` lies inside the visible part of `view`.
    void DragIntoView(QQuickItem* view, QQuickItem* item) {
        for (int tries = 0; tries < 10; ++tries) {
            QRectF shown = WindowRect(view);
            QRectF r = WindowRect(item);
            if (shown.contains(r)) return;
            QPointF from = shown.center();
            // Far enough to pass the drag threshold, short enough not to pass the item.
            double by = std::clamp(r.bottom() - shown.bottom() + 10, 60.0, 200.0);
            QPointF to = from - QPointF(0, by);
            MouseAt(QEvent::MouseButtonPress, from, Qt::LeftButton);
            for (int i = 1; i <= 10; ++i) {
                MouseAt(QEvent::MouseMove, from + (to - from) * (i / 10.0), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
            // A still pointer before the release: no fling, the list stops where it is.
            for (int i = 0; i < 4; ++i)
                MouseAt(QEvent::MouseMove, to, Qt::LeftButton);
            MouseAt(QEvent::MouseButtonRelease, to, Qt::NoButton);
            RunQtAnimations(50);
            Step();
        }
        ADD_FAILURE() << "could not scroll to the item";
    }
    SolitaireComponent* Table() { return Find<SolitaireComponent>(); }
};

} // namespace

TEST_F(EndToEndTest, FromTheMenuThroughATypeToAGameAtTheTable) {
    Open(SceneNames::menu, 1280, 800);
    ClickThrough(Widget("GamesButton"), SceneNames::select);
    Click("TypesButton");
    Step();
    QQuickItem* view = Widget("ScrollView_landscape");
    QQuickItem* type = ButtonWithText(view, "freecell");
    ASSERT_NE(type, nullptr);
    DragIntoView(view, type);
    Click(type);
    Step();
    QQuickItem* game = ButtonWithText(view, "Baker's Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(ButtonWithText(view, "Klondike"), nullptr);
    Click(game);
    Step();
    EXPECT_EQ(Widget("PreviewTitle")->property("text").toString(), "Baker's Game");
    ClickThrough(Widget("PlayButton"), SceneNames::game);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->gameFile, "freecell_bakersgame.txt");
    EXPECT_EQ(Widget("GameTitle")->property("text").toString(), "Baker's Game");
    EXPECT_EQ(Store().GetString("defaultGame", ""), "freecell_bakersgame.txt");
}

TEST_F(EndToEndTest, ACardSetSavedInTheOptionsDrawsTheTable) {
    Open(SceneNames::menu, 1280, 800);
    ClickThrough(Widget("OptionsButton"), SceneNames::options);
    QQuickItem* dropdown = Widget("Dropdown_CardDesign");
    Click(dropdown);
    Step();
    // The open list is a popup above the screen's widgets.
    QQuickItem* entry = ButtonWithText(app->Window().contentItem(), "cardset 3");
    ASSERT_NE(entry, nullptr);
    Click(entry);
    Step();
    EXPECT_EQ(dropdown->property("displayText").toString(), "cardset 3");
    ClickThrough(Widget("SaveButton"), SceneNames::menu);
    EXPECT_EQ(Store().GetInt("cardset", 0), 2);
    ClickThrough(Widget("PlayButton"), SceneNames::game);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->cardset, "cardset3");
    // Every card on the table is a picture of card set 3's sheet.
    int cards = 0;
    for (Platform::SceneObject* o : Table()->Object().Children()) {
        auto* r = o->GetComponent<Platform::SpriteRenderer>();
        if (!r || !r->sprite || r->sprite->name == "sprites/placeholder") continue;
        EXPECT_TRUE(r->sprite->name.startsWith("cardsets/cardset3_"))
            << r->sprite->name.toStdString();
        ++cards;
    }
    EXPECT_EQ(cards, 52);
}
