// The game scene in the app window: its buttons in portrait and landscape, what they do, and the
// counters and title the table writes.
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
#include <QMouseEvent>
#include <QQuickItem>

using namespace Felt;
using Platform::SceneObject;

namespace {

// Runs the whole app window under a manual clock and checks the game scene by geometry, by widget
// text and by mouse events sent to the window. Opening a game builds the window and steps frames
// until the table is idle; after that the tests look up the table and the widgets in whatever
// scene is current. Cards and buttons are compared as rectangles in window pixels, which takes a
// conversion from the camera's world for the cards. Tests that go through several screens drop the
// window before they open the next.
const char* const buttons[] = {"MenuButton", "NewGameButton", "RestartButton",
                               "UndoButton", "RedoButton",    "HintButton"};

class GameSceneTest : public FrontendTest {
protected:
    // The launch game and seed are stored before the window exists, so the table finds them when
    // its scene opens.
    void Open(int width, int height, const char* game = "klondike", quint32 seed = 3) {
        Context().launch.game = QString::fromLatin1(game);
        Context().launch.seed = seed;
        app = std::make_unique<AppWindow>(width, height);
        app->Window().show();
        app->Open(SceneNames::game);
        clock = std::make_unique<Platform::ManualClock>(app->GetRuntime());
        Step(3);
        // Waits for the deal to finish, for at most 600 more frames, so a table that stays busy
        // cannot hang the test. The null check comes first because the scene may have no table.
        for (int i = 0; i < 600 && Table() && Table()->IsBusy(); ++i)
            Step();
    }
    // Without the reset the window would live on until the fixture object is destroyed, which is
    // after the base class has torn down its part.
    void TearDown() override {
        app.reset();
        FrontendTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Pending Qt events are handled before the frame, so the frame already sees their
            // effects.
            QCoreApplication::processEvents();
            clock->StepFrames(1);
        }
        // The title and counters sit in positioners, placed only when the window polishes; left
        // to the render loop's wall-clock timer, a busy machine would read the last places.
        app->Window().grabWindow();
    }
    Platform::Scene& Current() { return *app->GetRuntime().CurrentScene(); }
    // Searches the current scene on each call instead of keeping a pointer, which would go stale
    // on a change of scene. A scene without a table gives null.
    SolitaireComponent* Table() {
        auto t = Current().FindComponents<SolitaireComponent>();
        return t.empty() ? nullptr : t.front();
    }
    QQuickItem* Widget(const char* name) { return Current().FindWidget(QString::fromLatin1(name)); }
    QRectF WindowRect(QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // Sends the events to the window at the widget's centre, not to the widget, so Qt's own hit
    // testing picks the receiver and a covered button would not react. sendEvent returns only
    // after delivery, so a caller can check the result at once. The assertion for a missing widget
    // leaves this helper only; the calling test goes on.
    void Press(const char* name) {
        QQuickItem* item = Widget(name);
        ASSERT_NE(item, nullptr) << name;
        QPointF p = WindowRect(item).center();
        QMouseEvent down(QEvent::MouseButtonPress, p, p, app->Window().mapToGlobal(p),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&app->Window(), &down);
        // The button state describes the moment after the event, so a release names the left
        // button as its cause but none as still held.
        QMouseEvent up(QEvent::MouseButtonRelease, p, p, app->Window().mapToGlobal(p),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&app->Window(), &up);
    }
    // The window rectangle of every drawn card and placeholder of the table.
    std::vector<QRectF> CardRects() {
        std::vector<QRectF> rects;
        Platform::Camera* cam = Current().MainCamera();
        double h = app->Window().height();
        for (SceneObject* o : Table()->Object().Children()) {
            auto* r = o->GetComponent<Platform::SpriteRenderer>();
            // Children without a renderer, with it switched off or with no sprite draw nothing and
            // cannot cover a button.
            if (!r || !r->Enabled() || !r->sprite) continue;
            QSizeF size = r->BoundsSize();
            QPointF c = cam->WorldToScreenPoint(o->Position());
            // Pixels per world unit: at 0.5 units per pixel k is 2, and a card 100 units wide
            // covers 200 pixels.
            double k = 1 / cam->UnitsPerPixel();
            // The camera counts y upwards and the window downwards, so the centre is flipped
            // before half the size is taken off. In a window 1080 high, a card 200 pixels high
            // centred at 800 has its top edge at 1080 - 800 - 100 = 180.
            rects.emplace_back(c.x() - size.width() * k / 2, h - c.y() - size.height() * k / 2,
                               size.width() * k, size.height() * k);
        }
        return rects;
    }

    std::unique_ptr<AppWindow> app;
    std::unique_ptr<Platform::ManualClock> clock;
};

TEST_F(GameSceneTest, ButtonsAreFingerSizedAndClearOfTheCards) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{1080, 1920}, Screen{1920, 1080}, Screen{768, 1024}, Screen{1366, 768},
                     Screen{1024, 768}}) {
        for (const char* game : {"klondike", "spider_2suits", "freecell"}) {
            Open(s.w, s.h, game);
            ASSERT_NE(Table(), nullptr);
            std::vector<QRectF> cards = CardRects();
            ASSERT_FALSE(cards.empty());
            QRectF window(0, 0, s.w, s.h);
            for (const char* name : buttons) {
                QQuickItem* item = Widget(name);
                ASSERT_NE(item, nullptr) << name;
                QRectF r = WindowRect(item);
                EXPECT_GE(r.height(), 44) << name << " " << s.w << "x" << s.h;
                EXPECT_GE(r.width(), 88) << name << " " << s.w << "x" << s.h;
                EXPECT_TRUE(window.contains(r)) << name << " " << s.w << "x" << s.h;
                for (const QRectF& card : cards)
                    EXPECT_FALSE(card.intersects(r))
                        << name << " " << game << " " << s.w << "x" << s.h;
            }
            QRectF title = WindowRect(Widget("GameTitle"));
            for (const QRectF& card : cards)
                EXPECT_FALSE(card.intersects(title)) << game << " " << s.w << "x" << s.h;
            // Open assigns the new window over the old one, which would build the new before
            // destroying the old. The reset keeps two from being alive together.
            app.reset();
        }
    }
}

// On a phone held upright the cards span the screen's width; held sideways they keep the size
// the height gives them.
TEST_F(GameSceneTest, CardsFillAPhoneInBothOrientations) {
    struct Case {
        const char* game;
        int w, h;
        double leastWidth;
    };
    // Seven, eight and ten columns upright (the plain rule gave them 109, 97 and 80 pixels);
    // sideways the height limits them, to the 132 pixels they always had.
    const Case cases[] = {{"klondike", 1080, 1920, 125},
                          {"freecell", 1080, 1920, 110},
                          {"spider_2suits", 1080, 1920, 92},
                          {"klondike", 1920, 1080, 132},
                          {"spider_2suits", 1920, 1080, 132}};
    for (const Case& c : cases) {
        Open(c.w, c.h, c.game);
        ASSERT_NE(Table(), nullptr);
        std::vector<QRectF> cards = CardRects();
        ASSERT_FALSE(cards.empty());
        double narrowest = cards.front().width();
        for (const QRectF& card : cards) {
            narrowest = std::min(narrowest, card.width());
            EXPECT_TRUE(QRectF(0, 0, c.w, c.h).contains(card)) << c.game << " " << c.w;
        }
        EXPECT_GE(narrowest, c.leastWidth) << c.game << " " << c.w << "x" << c.h;
        app.reset();
    }
}

// The longest title of the collection, beside counters grown wide by a long game.
TEST_F(GameSceneTest, TheLongestTitleShowsWholeBesideWideCounters) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{768, 1024},
                        std::pair{1366, 768}}) {
        Open(w, h, "klondike_draw3");
        Widget("MovesText")->setProperty("text", "999");
        Widget("TimeText")->setProperty("text", "9999s");
        Step();
        QQuickItem* title = Widget("GameTitle");
        EXPECT_EQ(title->property("text").toString(), "Klondike (draw three)");
        // The text property keeps the full title even when it is drawn shortened, so the check
        // above does not prove that all of it shows.
        EXPECT_FALSE(title->property("truncated").toBool()) << w << "x" << h;
        for (const char* counter : {"MovesText", "TimeText"})
            EXPECT_FALSE(WindowRect(title).intersects(WindowRect(Widget(counter))))
                << counter << " " << w << "x" << h;
        app.reset();
    }
}

// The presses build on each other: the deal gives Undo a move to take back, Undo gives Redo one to
// repeat, and Restart must lead from there to the first position again.
TEST_F(GameSceneTest, ButtonsDriveTheTable) {
    Open(1280, 720);
    ASSERT_NE(Table(), nullptr);
    SolitaireEngine::SolGame* game = Table()->game.get();
    EXPECT_EQ(game->CurrentSeed(), 3);
    EXPECT_EQ(Widget("GameTitle")->property("text").toString(), "Klondike");
    std::string deal = game->Print();

    ASSERT_TRUE(Table()->ReshuffleAndDeal());
    Step(40);
    EXPECT_EQ(Widget("MovesText")->property("text").toString(), "1");
    Press("UndoButton");
    EXPECT_EQ(game->Print(), deal);
    Press("RedoButton");
    EXPECT_EQ(game->Moves(), 1);
    Press("RestartButton");
    EXPECT_EQ(game->Print(), deal);
    Press("HintButton");
    EXPECT_NE(Table()->hintLine, nullptr);
    Press("NewGameButton");
    // The pointer taken at the start is still in use, so a new game has to be dealt into the same
    // SolGame object.
    EXPECT_NE(game->Print(), deal);
    Step(40);
    Press("MenuButton");
    // The change of scene may take several frames, so the loop allows up to 100. The game pointer
    // is not used from here on, since the table may go with its scene.
    for (int i = 0; i < 100 && Current().Name() == SceneNames::game; ++i)
        Step();
    EXPECT_EQ(Current().Name(), SceneNames::menu);
}

} // namespace
