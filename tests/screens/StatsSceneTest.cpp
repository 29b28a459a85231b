// The statistics screen: every game played with its record, and resets after a confirmation.
#include "Fixture.h"

#include "app/AppWindow.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "screens/SceneNames.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

using namespace Felt;

namespace {

// Runs the statistics screen in a tall window on the manual clock, pressing its buttons by mouse
// events sent to the window. Counters are stored first, then the screen is opened and stepped, and
// the results are read back both from the widgets and from the store. The clock is made from the
// app's runtime, so the app has to exist before anything is stepped or clicked.
class StatsSceneTest : public FrontendTest {
protected:
    void Open() {
        app = std::make_unique<AppWindow>(1080, 1920);
        app->Window().show();
        app->Open(SceneNames::stats);
        driver = std::make_unique<Platform::ManualClock>(app->GetRuntime());
        Step(5);
    }
    void TearDown() override {
        app.reset();
        FrontendTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Qt's waiting events are handled before the clock moves, so the frame already sees
            // their effects.
            QCoreApplication::processEvents();
            driver->StepFrames(1);
        }
        app->Window().grabWindow(); // lays the list out, as a drawn frame does
    }
    QQuickItem* Item(const QString& name) {
        return app->GetRuntime().CurrentScene()->FindWidget(name);
    }
    QString Text(const QString& name) {
        QQuickItem* item = Item(name);
        // A missing item gives "(none)", which a failure message can tell from an item whose text
        // is empty.
        return item ? item->property("text").toString() : QStringLiteral("(none)");
    }
    int Rows() { return Item("Canvas")->property("rows").toList().size(); }
    void Click(const QString& name) {
        QQuickItem* item = Item(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The events go to a point in the window, not to the item, so a hidden button would let
        // the click land on whatever lies there.
        ASSERT_TRUE(item->isVisible()) << name.toStdString();
        QPointF p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, p, p, app->Window().mapToGlobal(p),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&app->Window(), &down);
        // On release the left button is the cause of the event but no longer among those held
        // down.
        QMouseEvent up(QEvent::MouseButtonRelease, p, p, app->Window().mapToGlobal(p),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&app->Window(), &up);
        Step(2);
    }

    std::unique_ptr<AppWindow> app;
    std::unique_ptr<Platform::ManualClock> driver;
};

} // namespace

TEST_F(StatsSceneTest, ListsEveryGamePlayedAndResetsAfterAConfirmation) {
    // Stored before Open, so that the rows are built from these values.
    Store().SetInt("klondike.played", 4);
    Store().SetInt("klondike.won", 2);
    Store().SetInt("klondike.besttime", 95);
    Store().SetInt("klondike.fewestmoves", 120);
    Store().SetInt("freecell.played", 1);
    Open();
    // In the order of the game list; games never played are left out.
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Text("StatsRowTitle0"), "Klondike");
    // The 95 seconds show as 1:35, one minute and 35 over. The two zeros are figures with nothing
    // stored.
    EXPECT_EQ(Text("StatsRowFigures0"), "4 · 2 · 0 · 0 · 1:35 · 120");
    EXPECT_EQ(Text("StatsRowTitle1"), "FreeCell");

    // Kept when the player thinks better of it.
    Click("ResetButton0");
    EXPECT_TRUE(Item("Confirmation")->isVisible());
    EXPECT_TRUE(Text("ConfirmationText").contains("Klondike"));
    Click("CancelResetButton");
    EXPECT_FALSE(Item("Confirmation")->isVisible());
    EXPECT_EQ(Store().GetInt("klondike.played", 0), 4);

    Click("ResetButton0");
    Click("ConfirmResetButton");
    EXPECT_EQ(Store().GetInt("klondike.played", 0), 0);
    EXPECT_EQ(Store().GetInt("klondike.fewestmoves", 0), 0);
    // Resetting one row must leave the other games' records alone.
    EXPECT_EQ(Store().GetInt("freecell.played", 0), 1);
    ASSERT_EQ(Rows(), 1);
    // Widget names follow the row's position, not the game: with Klondike gone, FreeCell moves
    // from row 1 to row 0.
    EXPECT_EQ(Text("StatsRowTitle0"), "FreeCell");

    Click("ResetAllButton");
    // The same confirmation button serves a single reset and the reset of everything.
    Click("ConfirmResetButton");
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Store().GetInt("freecell.played", 0), 0);
    EXPECT_TRUE(Item("StatsEmpty")->isVisible());
}

TEST_F(StatsSceneTest, TheMenuLeadsToTheStatistics) {
    // Set up by hand because Open goes straight to the statistics, while this case has to start at
    // the menu.
    app = std::make_unique<AppWindow>(1080, 1920);
    app->Window().show();
    app->Open(SceneNames::menu);
    driver = std::make_unique<Platform::ManualClock>(app->GetRuntime());
    Step(5);
    Click("StatsButton");
    // A scene change takes a number of frames, so it is awaited for at most 100 of them; the check
    // below then decides.
    for (int i = 0; i < 100 && app->GetRuntime().CurrentScene()->Name() != SceneNames::stats; ++i)
        Step();
    EXPECT_EQ(app->GetRuntime().CurrentScene()->Name(), SceneNames::stats);
}
