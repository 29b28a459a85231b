// The win screen: the game won with its moves and time, and the player's record of the game.
#include "Fixture.h"

#include "app/AppWindow.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "screens/SceneNames.h"

#include <QQuickItem>

using namespace Felt;

// Stores a record for one game and describes its last win, then opens the win screen afresh in a
// tall, a wide and the smallest allowed window. In each it compares the texts with the stored
// values and checks that the figures lie wholly inside the window, so a layout that overflows at
// one shape is caught.
TEST_F(FrontendTest, TheWinScreenShowsTheGameAndTheRecord) {
    Store().SetInt("klondike.played", 5);
    Store().SetInt("klondike.won", 3);
    Store().SetInt("klondike.streak", 2);
    Store().SetInt("klondike.beststreak", 3);
    Store().SetInt("klondike.besttime", 125);
    Store().SetInt("klondike.fewestmoves", 88);
    Context().lastGame = "klondike";
    // The name, moves, seconds and deal code of the win: 140 seconds must read as 2:20.
    Context().lastWin = {"Klondike", 97, 140, "4QT7-5X"};
    for (QSize size : {QSize(1080, 1920), QSize(1920, 1080), AppWindow::minimumSize}) {
        AppWindow app(size.width(), size.height());
        app.Open(SceneNames::win);
        app.Window().show();
        Platform::ManualClock(app.GetRuntime()).StepFrames(60);
        // Drawing a frame lays the items out; their positions are not settled before it.
        app.Window().grabWindow();
        Platform::Scene& scene = *app.GetRuntime().CurrentScene();
        auto text = [&](const char* name) {
            QQuickItem* item = scene.FindWidget(QString::fromLatin1(name));
            return item ? item->property("text").toString() : QStringLiteral("(none)");
        };
        EXPECT_EQ(text("GameName"), "Klondike");
        EXPECT_EQ(text("Result"), "97 moves in 2:20");
        // The best time of 125 seconds gives 2:05, with the seconds padded to two digits.
        const std::pair<const char*, const char*> figures[] = {
            {"RecordPlayed", "5"},       {"RecordWon", "3"},         {"RecordStreak", "2"},
            {"RecordBestStreak", "3"},   {"RecordBestTime", "2:05"}, {"RecordFewestMoves", "88"},
            {"DealCode", "Deal 4QT7-5X"}};
        const QRectF window(QPointF(0, 0), QSizeF(size));
        for (const auto& [name, value] : figures) {
            EXPECT_EQ(text(name), value) << name;
            QQuickItem* item = scene.FindWidget(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(window.contains(item->mapRectToScene(item->boundingRect())))
                << name << " " << size.width() << "x" << size.height();
        }
    }
}
