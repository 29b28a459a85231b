// The table's settings popup, bottom panel and theme picker, and the desktop keys, in the game
// scene of the app window.
#include "ScreenFixture.h"

#include "engine/game/SolGame.h"
#include "platform/Widget.h"
#include "screens/HelpComponent.h"
#include "screens/Manager.h"
#include "screens/SceneNames.h"
#include "settings/PreferenceStore.h"
#include "table/SolitaireComponent.h"
#include "widgets/Theme.h"

#include <QTest>

using namespace Felt;

namespace {

class ManagerTest : public ScreenTest {
protected:
    void OpenTable(int width = 1280, int height = 720, const char* game = "klondike") {
        Context().launch.game = QString::fromLatin1(game);
        Context().launch.seed = 5;
        Open(SceneNames::game, width, height);
        manager = Find<Manager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(Table(), nullptr);
    }
    SolitaireComponent* Table() { return Find<SolitaireComponent>(); }
    QQuickItem* Popup() { return Widget("SettingsPopup"); }
    void OpenPopup() {
        // The panel slides in when the table starts; its buttons work once it is up.
        Seconds(1.2);
        Click("SettingsButton");
        ASSERT_TRUE(Popup()->isVisible());
        // Drawing a frame lays out the popup and the picker's new items.
        app->Window().grabWindow();
        Step();
    }
    bool OffMarkShown(const char* toggle) {
        return Widget(toggle)->findChild<QQuickItem*>("OffMark")->isVisible();
    }
    void Seconds(double s) { Step(int(s * 50)); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&app->Window(), Qt::Key(key), modifiers);
        Step();
    }

    Manager* manager = nullptr;
};

} // namespace

TEST_F(ManagerTest, WakingShowsTheStoredSwitchesAndStoresNothing) {
    Store().SetInt("messycards", 1);
    Store().SetInt("sounds", 0);
    Store().SetInt("livemark", 0);
    OpenTable();
    // The marks show once the popup does.
    OpenPopup();
    struct Toggle {
        const char* name;
        bool on;
    };
    for (Toggle t : {Toggle{"Toggle_FancyDrag", false}, Toggle{"Toggle_MessyCards", true},
                     Toggle{"Toggle_WinnableOnly", true}, Toggle{"Toggle_LiveMark", false},
                     Toggle{"Toggle_Sounds", false}, Toggle{"Toggle_Music", true}}) {
        EXPECT_EQ(Widget(t.name)->property("checked").toBool(), t.on) << t.name;
        EXPECT_EQ(OffMarkShown(t.name), !t.on) << t.name;
    }
    EXPECT_FALSE(manager->isChange);
    EXPECT_FALSE(Store().HasKey("fancydrag"));
    EXPECT_FALSE(Store().HasKey("music"));
    EXPECT_FALSE(Store().HasKey("winnableonly"));
}

TEST_F(ManagerTest, ClosingReloadsTheTableWithTheGameOnlyAfterAChange) {
    OpenTable();
    OpenPopup();
    // Marks this table, to tell it from one the popup would make.
    Table()->hintIndex = 99;
    Click("ClosePopupButton");
    Step(2);
    EXPECT_EQ(Table()->hintIndex, 99);
    EXPECT_FALSE(Popup()->isVisible());

    ASSERT_TRUE(Table()->ReshuffleAndDeal());
    Step(60);
    std::string position = Table()->game->Print();
    OpenPopup();
    Click("Toggle_FancyDrag");
    EXPECT_TRUE(manager->isChange);
    EXPECT_EQ(Store().GetInt("fancydrag", 0), 1);
    EXPECT_FALSE(OffMarkShown("Toggle_FancyDrag"));
    Click("ClosePopupButton");
    Step(2);
    EXPECT_EQ(Current().Name(), SceneNames::gameShort);
    ASSERT_NE(Table()->hintIndex, 99);
    EXPECT_TRUE(Table()->fancyDragging);
    EXPECT_EQ(Table()->game->Print(), position);
    // Written for good: a store reading the same file sees it.
    Store().WaitForWrites();
    PreferenceStore again(StoreFile());
    EXPECT_EQ(again.GetInt("fancydrag", 0), 1);
}

TEST_F(ManagerTest, MusicIsStoredForGoodAtOnceWithoutAReload) {
    OpenTable();
    OpenPopup();
    Table()->hintIndex = 99;
    Click("Toggle_Music");
    // The flush hands the file to the store's writer at once; this waits for the writer only.
    Store().WaitForWrites();
    PreferenceStore again(StoreFile());
    EXPECT_EQ(again.GetInt("music", 1), 0);
    EXPECT_FALSE(manager->isChange);
    Click("ClosePopupButton");
    Step(2);
    EXPECT_EQ(Current().Name(), SceneNames::game);
    EXPECT_EQ(Table()->hintIndex, 99);
}

TEST_F(ManagerTest, TheBottomPanelClosesByItselfOrAtASecondPress) {
    OpenTable();
    QQuickItem* panel = Widget("BottomPanel");
    EXPECT_TRUE(manager->isFirst);
    Seconds(1.5);
    EXPECT_DOUBLE_EQ(panel->property("progress").toDouble(), 1);
    EXPECT_DOUBLE_EQ(Widget("Arrow")->rotation(), 180);
    Seconds(4);
    EXPECT_FALSE(manager->isFirst);
    EXPECT_DOUBLE_EQ(panel->property("progress").toDouble(), 0);
    EXPECT_FALSE(panel->isVisible());

    // Opened by its button and closed by it again within 4 seconds: the pending close does
    // nothing.
    Click("BottomBtn");
    Seconds(2);
    EXPECT_TRUE(manager->isFirst);
    manager->ShowBottomPanel();
    Seconds(1.2);
    EXPECT_FALSE(manager->isFirst);
    EXPECT_DOUBLE_EQ(panel->property("progress").toDouble(), 0);
    Click("BottomBtn");
    Seconds(1.5);
    // The first opening's close is due now, but the panel was closed and opened since: it stays.
    EXPECT_TRUE(manager->isFirst);
    EXPECT_DOUBLE_EQ(panel->property("progress").toDouble(), 1);
}

TEST_F(ManagerTest, AThemeChosenInThePopupShowsWhenItCloses) {
    OpenTable();
    OpenPopup();
    auto* themes = Find<ThemeManager>();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(Store().GetInt("firstLaunch", 0), 1);
    ASSERT_GE(themes->cardBacks.size(), 3u);
    std::vector<Platform::SceneObject*> shown;
    for (Platform::SceneObject* o : themes->tabAreaContent->Children())
        if (!o->IsDestroyed()) shown.push_back(o);
    ASSERT_EQ(shown.size(), themes->cardBacks.size());
    EXPECT_TRUE(shown[0]->GetComponent<ThemeDetail>()->Marked());
    Click(shown[2]->GetComponent<Platform::Widget>()->item);
    EXPECT_FALSE(shown[0]->GetComponent<ThemeDetail>()->Marked());
    EXPECT_TRUE(shown[2]->GetComponent<ThemeDetail>()->Marked());
    EXPECT_EQ(Store().GetInt("cardBack", 0), 2);
    Store().WaitForWrites();
    EXPECT_EQ(PreferenceStore(StoreFile()).GetInt("cardBack", 0), 2) << "after a restart";
    Click("ClosePopupButton");
    Step(2);
    EXPECT_EQ(Table()->cardback, "cardBack2");
}

TEST_F(ManagerTest, DesktopKeysPlayAndNavigate) {
    OpenTable();
    Step(60);
    SolitaireEngine::SolGame* game = Table()->game.get();
    std::string deal = game->Print();
    ASSERT_TRUE(Table()->ReshuffleAndDeal());
    Step(60);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game->Print(), deal);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(game->Moves(), 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Step(60);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game->Moves(), 1) << "the platform's redo key";
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(game->Print(), deal);
    EXPECT_EQ(game->Moves(), 0);

    // Esc closes the popup first, then goes back a screen.
    Click("SettingsButton");
    ASSERT_TRUE(Popup()->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(Current().Name(), SceneNames::game);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(StepUntilScene(SceneNames::menu));
}

TEST_F(ManagerTest, RulesFromTheTableComeBackToTheSameGame) {
    OpenTable(1280, 720, "golf");
    Step(60);
    ASSERT_TRUE(Table()->ReshuffleAndDeal());
    Step(60);
    std::string position = Table()->game->Print();
    Key(Qt::Key_F1);
    ASSERT_TRUE(StepUntilScene(SceneNames::help));
    EXPECT_EQ(Widget("Text_Title")->property("text").toString(), "Golf");
    Step(fadeInFrames);
    // The Android back key does what Esc does.
    Key(Qt::Key_Back);
    ASSERT_TRUE(StepUntilScene(SceneNames::game));
    Step(2);
    EXPECT_EQ(Table()->gameFile, "golf");
    EXPECT_EQ(Table()->game->Print(), position);
}
