// A whole game of Klondike played in the app window with mouse events only, from the deal to
// the win screen. The moves are those of felt-cli's scripted win of seed 7; the table plays the
// follow-up moves (turning up uncovered cards) by itself.
#include "Fixture.h"

#include "app/AppWindow.h"
#include "engine/game/SolGame.h"
#include "platform/Camera.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "screens/SceneNames.h"
#include "table/SolitaireComponent.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>

#include <sstream>
#include <string>

using namespace Felt;
using namespace SolitaireEngine;
using Platform::SceneObject;

namespace {

// Plays through the real window: DragCard and Click turn cards into window points, Mouse sends the
// events there, and Step runs the frames between them. Scene and table are looked up afresh on
// each use, because winning replaces the scene.
class WinThroughPointerTest : public FrontendTest {
protected:
    // The game and seed are put in the launch context before the game scene is opened; the test
    // then checks that the table dealt that seed.
    void SetUp() override {
        FrontendTest::SetUp();
        Context().launch.game = QStringLiteral("klondike");
        Context().launch.seed = 7;
        app = std::make_unique<AppWindow>(1280, 720);
        app->Window().show();
        app->Open(SceneNames::game);
        clock = std::make_unique<Platform::ManualClock>(app->GetRuntime());
    }
    void TearDown() override {
        app.reset();
        FrontendTest::TearDown();
    }

    Platform::Runtime& Rt() { return app->GetRuntime(); }
    // Null when the current scene holds no table, which is how the test's loop learns that the
    // game scene has gone.
    SolitaireComponent* Table() {
        auto tables = Rt().CurrentScene()->FindComponents<SolitaireComponent>();
        return tables.empty() ? nullptr : tables.front();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            clock->StepFrames(1);
        }
    }
    // Needs a table in the current scene. The cap of 2000 frames keeps a table that never comes to
    // rest from hanging the test.
    void SettleTable() {
        for (int i = 0; i < 2000 && Table()->IsBusy(); ++i)
            Step();
        Step(2);
    }

    // Screen points have their origin at the bottom left; the window's at the top left.
    QPointF WindowPoint(QPointF screen) const {
        // In a window 720 high, a screen point at y 100 becomes window y 620.
        return {screen.x(), app->Window().height() - screen.y()};
    }
    void Mouse(QEvent::Type type, QPointF screen) {
        QPointF p = WindowPoint(screen);
        // Qt's set of held buttons describes the state after the event, so a release no longer
        // includes the left button.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, p, app->Window().mapToGlobal(p), Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&app->Window(), &e);
    }
    QPointF ScreenOf(const QVector3D& world) {
        return Rt().CurrentScene()->MainCamera()->WorldToScreenPoint(world);
    }
    QPointF VisiblePoint(SceneObject* o) {
        QSizeF size = o->GetComponent<Platform::SpriteRenderer>()->BoundsSize();
        // Offsets are shares of the card's size from its position. The upper part is tried first,
        // since a card covered by a fan shows only its top strip; a point counts only if this card
        // is the frontmost object there.
        for (float fy : {0.45f, 0.3f, 0.0f, -0.3f})
            for (float fx : {0.0f, -0.4f, 0.4f}) {
                QPointF p = ScreenOf(o->Position() + QVector3D(fx * float(size.width()),
                                                               fy * float(size.height()), 0));
                auto hits = Rt().GetInput().ObjectsAt(p);
                if (!hits.empty() && hits.front() == o) return p;
            }
        // The failure does not stop the test: the caller still gets the card's own position to
        // press.
        ADD_FAILURE() << "card not visible: " << o->name.toStdString();
        return ScreenOf(o->Position());
    }
    // The cast checks nothing, so the pointer must really be a SceneObject; null stays null, and
    // DragCard asserts on that.
    static SceneObject* Sprite(void* viewObject) { return static_cast<SceneObject*>(viewObject); }

    void Click(SceneObject* o) {
        QPointF p = VisiblePoint(o);
        Mouse(QEvent::MouseButtonPress, p);
        Mouse(QEvent::MouseButtonRelease, p);
    }
    // Drags the card at `index` of pile `from` so that it lands on the top of pile `to`.
    void DragCard(int from, int index, int to) {
        SolGame* game = Table()->game.get();
        SceneObject* card = Sprite(game->StackAt(from)->CardAt(index)->viewObject);
        SolStack* target = game->StackAt(to);
        // An empty pile has no top card, so its own view object marks the place to drop on.
        SceneObject* onto =
            Sprite(target->Count() ? target->TopCard()->viewObject : target->viewObject);
        // A failure here leaves only DragCard; the test itself then stops because the move count
        // has not risen.
        ASSERT_TRUE(card && onto);
        QPointF press = VisiblePoint(card);
        // Keeps the grip: a card at (100, 200) pressed at (100, 230) and bound for (400, 200) is
        // released at (400, 230), so the card and not the pointer meets the target.
        QPointF end = ScreenOf(onto->Position()) + (press - ScreenOf(card->Position()));
        Mouse(QEvent::MouseButtonPress, press);
        // Five moves of a fifth of the way, each followed by a frame, so the table sees a drag
        // rather than a jump; the last one is already at the end point.
        for (int i = 1; i <= 5; ++i) {
            Mouse(QEvent::MouseMove, press + (end - press) * (i / 5.0));
            Step();
        }
        Mouse(QEvent::MouseButtonRelease, end);
    }
    // The card the engine's auto-play would send home next, dragged there by hand.
    void DragHome() {
        SolGame* game = Table()->game.get();
        for (int p = 0; p < int(game->stacks.size()); ++p) {
            SolStack* s = game->StackAt(p);
            // Only an open top card outside the foundations can go home.
            if (dynamic_cast<Foundation*>(s) || s->Count() == 0 || !s->TopCard()->open) continue;
            for (int f = 0; f < int(game->stacks.size()); ++f) {
                auto* home = dynamic_cast<Foundation*>(game->StackAt(f));
                if (!home) continue;
                // The top card alone, as the one-card stack CanBuild is asked about. The first
                // pile and foundation that fit are taken.
                Stack top = s->CardsAt(s->Count() - 1);
                if (game->CanBuild(home, top, s)) return DragCard(p, s->Count() - 1, f);
            }
        }
        ADD_FAILURE() << "no card to send home";
    }

    std::unique_ptr<AppWindow> app;
    std::unique_ptr<Platform::ManualClock> clock;
};

TEST_F(WinThroughPointerTest, KlondikeSeedSevenToTheWinScene) {
    Step(3);
    ASSERT_NE(Table(), nullptr);
    ASSERT_NE(Table()->game, nullptr);
    EXPECT_EQ(Table()->game->CurrentSeed(), 7);
    SettleTable();

    QFile script(QStringLiteral(FELT_SOURCE_DIR "/tests/cli/scripts/klondike-win-seed-7.play"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    int commands = 0;
    // Each command must raise the move count at once, so a drag or click that the table ignores
    // fails at its own script line.
    for (const QByteArray& raw : script.readAll().split('\n')) {
        std::istringstream line(raw.toStdString());
        std::string verb;
        line >> verb;
        SolGame* game = Table()->game.get();
        int movesBefore = game->Moves();
        if (verb == "move") {
            int from = 0, index = 0, to = 0;
            line >> from >> index >> to;
            DragCard(from, index, to);
        } else if (verb == "deal") {
            // Pile 0 is clicked on its top card, or on its bare place once it has run out.
            SolStack* stock = game->StackAt(0);
            Click(Sprite(stock->Count() ? stock->TopCard()->viewObject : stock->viewObject));
        } else if (verb == "autoplay") {
            // Script lines left over after the win have no card to move and are not counted.
            if (game->IsWon()) continue;
            DragHome();
        } else {
            // Blank lines and other verbs make no move, so they must not reach the move check
            // below.
            continue;
        }
        ++commands;
        ASSERT_GT(Table()->game->Moves(), movesBefore) << raw.toStdString();
        // The last move may lead out of the game scene, now or while the table settles; without a
        // table there is nothing left to play.
        if (Rt().CurrentScene()->Name() == SceneNames::game) SettleTable();
        if (Table() == nullptr) break;
    }
    // Guards against a script that yields few or no moves and would otherwise pass the loop
    // unnoticed.
    EXPECT_GT(commands, 100);
    for (int i = 0; i < 300 && Rt().CurrentScene()->Name() != SceneNames::win; ++i)
        Step();
    EXPECT_EQ(Rt().CurrentScene()->Name(), SceneNames::win);
    // Exactly one, so a game counted twice fails as well as one not counted.
    EXPECT_EQ(Store().GetInt("klondike.played", 0), 1);
    EXPECT_EQ(Store().GetInt("klondike.won", 0), 1);
}

} // namespace
