/*
 * Tests the program from its command line up to its drawn windows. The command line tests parse
 * argument lists into LaunchOptions and check both the outcome and the options left behind. The
 * window tests open a scene in an AppWindow, advance its frames, and then inspect the widgets or
 * the pixels of a grabbed image. The helpers in the middle walk a window's item tree and record
 * each shown button with its faults, for the test that goes through the screens at the smallest
 * size. Preferences and context come from the shared fixture, so a test sets them before it opens
 * the scene.
 */
#include "Fixture.h"

#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/Screenshot.h"
#include "engine/game/DealCode.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/FrameDriver.h"
#include "platform/SpriteRenderer.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include "engine/game/SolGame.h"
#include "platform/Resources.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cstdlib>

using namespace Felt;

TEST(CommandLine, ReadsTheScreenshotOptionsAndKeepsGameAndSeed) {
    LaunchOptions o;
    CommandLineResult line = ParseCommandLine({"felt", "--screenshot", "a.png", "--size", "640x480",
                                               "--scene", "Scenes/WinScene", "--frames", "12",
                                               "--game", "freecell", "--seed", "4294967295"},
                                              o);
    ASSERT_EQ(line.outcome, CommandLineResult::Outcome::Run) << qPrintable(line.text);
    EXPECT_EQ(o.screenshotFile, "a.png");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.scene, "Scenes/WinScene");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.game, "freecell");
    // The seed is kept as a signed 32-bit number: 4294967295 has all 32 bits set and so reads as
    // -1.
    EXPECT_EQ(o.seed, -1);
}

TEST(CommandLine, RefusesBadValues) {
    // The seeds -2147483649 and 4294967296 lie one step outside the accepted range, which runs
    // from the least signed to the greatest unsigned 32-bit value. The last list puts a good size
    // before a bad frame count, so it shows whether the size was stored too early.
    for (QStringList args :
         {QStringList{"felt", "--size", "640"}, QStringList{"felt", "--size", "0x480"},
          QStringList{"felt", "--frames", "-1"}, QStringList{"felt", "--seed", "-2147483649"},
          QStringList{"felt", "--seed", "4294967296"}, QStringList{"felt", "--seed", "1.5"},
          QStringList{"felt", "--bogus"},
          QStringList{"felt", "--size", "640x480", "--frames", "x"}}) {
        LaunchOptions o;
        CommandLineResult line = ParseCommandLine(args, o);
        EXPECT_EQ(line.outcome, CommandLineResult::Outcome::Invalid) << qPrintable(args.join(' '));
        EXPECT_FALSE(line.text.isEmpty());
        // A half-read command line leaves the options as they were.
        EXPECT_EQ(o.width, 0) << qPrintable(args.join(' '));
        // Only an unknown option may be one of Qt's, read again once the application exists.
        EXPECT_EQ(line.unknownOptions, args.contains("--bogus")) << qPrintable(args.join(' '));
    }
}

TEST(CommandLine, HelpNamesTheProgramAndItsOptions) {
    for (const char* option : {"--help", "-h", "--help-all"}) {
        LaunchOptions o;
        CommandLineResult line = ParseCommandLine({"/usr/bin/felt", option}, o);
        EXPECT_EQ(line.outcome, CommandLineResult::Outcome::Help) << option;
        // The usage line carries the bare program name, although the program was started with a
        // full path.
        EXPECT_TRUE(line.text.startsWith("Usage: felt ")) << qPrintable(line.text);
        EXPECT_TRUE(line.text.contains("--screenshot")) << qPrintable(line.text);
    }
}

TEST_F(FrontendTest, OnlyListedGamesAreGames) {
    // A listed game is known by its name with or without the .txt ending.
    for (const char* id : {"klondike", "freecell.txt", "spider_2suits", "golf"})
        EXPECT_TRUE(IsListedGame(id)) << id;
    // The list itself lies beside the definitions; the rest name nothing.
    for (const char* id : {"list", "", "nope", "klondik", "../sprites/background"})
        EXPECT_FALSE(IsListedGame(id)) << id;
}

TEST_F(FrontendTest, ADealCodeNamesTheGameAndSeedAndAWrongOneChangesNothing) {
    // The code is made here and then passed in lower case, so the test covers the round trip as
    // well as reading without regard to case.
    const std::string code = SolitaireEngine::DealCode::Encode("freecell_bakersgame.txt", 617);
    LaunchOptions o;
    ASSERT_EQ(
        ParseCommandLine({"felt", "--deal", QString::fromStdString(code).toLower()}, o).outcome,
        CommandLineResult::Outcome::Run);
    EXPECT_EQ(o.game, "freecell_bakersgame.txt");
    EXPECT_EQ(o.seed, 617);

    // In turn: a letter that codes do not use, a code that is too short, and a good code next to a
    // seed option that contradicts it.
    struct Case {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"felt", "--deal", "ABCU-7"}, "\"U\" is not used in deal codes"},
        {{"felt", "--deal", "AB"}, "letters and digits"},
        {{"felt", "--deal", QString::fromStdString(code), "--seed", "3"}, "give it alone"},
    };
    for (const Case& c : cases) {
        // A game is set beforehand, so the checks below can tell options left alone from options
        // reset to their defaults.
        LaunchOptions kept;
        kept.game = "golf.txt";
        CommandLineResult line = ParseCommandLine(c.arguments, kept);
        EXPECT_EQ(line.outcome, CommandLineResult::Outcome::Invalid) << qPrintable(c.says);
        EXPECT_TRUE(line.text.contains(c.says)) << qPrintable(line.text);
        EXPECT_EQ(kept.game, "golf.txt");
        EXPECT_FALSE(kept.seed);
    }
}

#ifdef FELT_CLI
// The same seed text is the same deal whether felt or felt-cli reads it.
TEST_F(FrontendTest, TheSameSeedTextDealsTheSameInFeltAndFeltCli) {
    const QString definition = Platform::Resources::LoadText(QStringLiteral("games/klondike"));
    ASSERT_FALSE(definition.isEmpty());
    // The texts sit at the edges of the seed's range. 2147483648 is one more than a signed 32-bit
    // number holds and wraps to -2147483648, so both programs must wrap in the same way.
    for (const char* text : {"42", "-1", "4294967295", "2147483648", "-2147483648", "+7"}) {
        LaunchOptions o;
        ASSERT_EQ(ParseCommandLine({"felt", "--seed", text}, o).outcome,
                  CommandLineResult::Outcome::Run)
            << text;
        // Tests that a seed is present, not that it differs from 0; the dereference below depends
        // on it.
        ASSERT_TRUE(o.seed) << text;
        auto game = SolitaireEngine::SolGame::InstantiateGame("klondike.txt");
        game->LoadText(definition.toStdString());
        game->NewGame(*o.seed);

        // The command line program runs as a separate process, and its whole output must equal the
        // printed game, so a difference in a single card fails the test.
        QProcess cli;
        cli.start(QStringLiteral(FELT_CLI), {"deal", "klondike", "--seed", text});
        ASSERT_TRUE(cli.waitForFinished(10000)) << text;
        EXPECT_EQ(cli.exitCode(), 0) << text;
        EXPECT_EQ(cli.readAllStandardOutput().toStdString(), game->Print()) << text;
    }
}
#endif

// Adds nothing to the fixture; it only groups the window tests under a suite name of their own.
class AppTest : public FrontendTest {};

TEST_F(AppTest, TheMenuRendersItsBackgroundCardsAndButtons) {
    AppWindow app(800, 500);
    app.Open(SceneNames::menu);
    app.Window().show();
    QString file = dir.path() + "/menu.png";
    ASSERT_TRUE(TakeScreenshot(app, 0, file));
    QImage shot(file);
    ASSERT_EQ(shot.size(), QSize(800, 500));
    // The felt cloth is drawn over the window's plain colour, and the fan of cards on the left.
    QColor cloth = shot.pixelColor(790, 490);
    EXPECT_GT(cloth.green(), cloth.red() + 20);
    EXPECT_NE(cloth, app.Window().color());
    // Samples every fourth pixel of the row at half height, 85 in all from x 40 to 376, and asks
    // for more than five bright ones. The low bar leaves the exact place of the cards free.
    int light = 0;
    for (int x = 40; x < 380; x += 4)
        light += shot.pixelColor(x, 250).lightness() > 200;
    EXPECT_GT(light, 5);
    Platform::Scene* scene = app.GetRuntime().CurrentScene();
    for (const char* name : {"PlayButton", "GamesButton", "OptionsButton", "QuitButton"})
        EXPECT_NE(scene->FindWidget(name), nullptr) << name;
    EXPECT_EQ(Context().currentScene, SceneNames::menu);
}

// The first scene is built before there is a window: once made and shown, the window holds the
// view with the keys and the window's size, and keeps it at the window's size.
TEST_F(AppTest, AWindowMadeAfterItsSceneHoldsTheViewWithTheKeysAndFollowsItsSize) {
    AppWindow app(640, 400);
    app.Open(SceneNames::game);
    // Looked up before Window() is first called, so the scene's widgets must exist without a
    // window.
    EXPECT_NE(app.GetRuntime().CurrentScene()->FindWidget("Canvas"), nullptr);
    app.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.Window()));
    // An item has active focus only while its window is the active one, so the focus check below
    // must wait for the activation.
    app.Window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.Window()));
    EXPECT_EQ(app.View().window(), &app.Window());
    EXPECT_TRUE(app.View().hasActiveFocus());
    EXPECT_EQ(app.View().size(), QSizeF(640, 400));
    app.Window().resize(700, 450);
    // The window system may deliver a resize later, so the view's size is waited for rather than
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.View().size() == QSizeF(700, 450); }));
    EXPECT_EQ(app.GetRuntime().ScreenSize(), QSizeF(700, 450));
}

namespace {
struct ShownButton {
    QString name;
    QRectF rect;  // in window pixels
    bool scrolls; // a row of a list, which may run past the window's edge
    bool cut;     // its words do not fit in it, even shrunk
    bool faint;   // its words are hardly lighter or darker than its face
};

bool _wordsFaint(QQuickItem* button) {
    auto* label = button->findChild<QQuickItem*>("label");
    auto* face = button->property("background").value<QQuickItem*>();
    // A button without a label or a background item has no two colours to compare and counts as
    // readable.
    if (!label || !face) return false;
    const int words = label->property("color").value<QColor>().lightness();
    const int fill = face->property("color").value<QColor>().lightness();
    // Lightness runs from 0 to 255. White words at 255 on a face of 160 differ by 95 and count as
    // faint; on a face of 150 they differ by 105 and pass.
    return std::abs(words - fill) < 100;
}

bool _wordsCut(QQuickItem* button) {
    // Both item names are tried, and one cut text is enough. The half pixel allows for rounding:
    // in a width of 80, a content width of 80.4 passes and 80.6 does not.
    for (const char* label : {"label", "Caption"})
        if (auto* text = button->findChild<QQuickItem*>(label))
            if (text->property("truncated").toBool() ||
                text->property("contentWidth").toReal() > text->width() + 0.5)
                return true;
    return false;
}

// Buttons are made both from the controls and from plain items; each has a clicked().
bool _isButton(const QQuickItem* item) {
    // The second test finds plain items that declare the signal themselves; the index is -1 where
    // there is none.
    return item->inherits("QQuickAbstractButton") ||
           item->metaObject()->indexOfSignal("clicked()") >= 0;
}

// Every shown button under `item`, and every widget named "...Button".
void _collectButtons(QQuickItem* item, QList<ShownButton>& found, bool scrolls = false) {
    // Returning here skips the children too, so nothing inside a hidden or fully transparent item
    // is collected.
    if (!item->isVisible() || item->opacity() <= 0) return;
    QString name = item->objectName();
    if (_isButton(item) || name.endsWith(QLatin1String("Button"))) {
        // A button without an object name is listed under its label's text, so that a failure
        // message can still tell which one it was.
        if (auto* label = item->findChild<QQuickItem*>("label"); name.isEmpty() && label)
            name = label->property("text").toString();
        found.append({name, item->mapRectToScene(item->boundingRect()), scrolls, _wordsCut(item),
                      _wordsFaint(item)});
    }
    // Set after the item itself was recorded, so it applies to what lies inside the list. It is
    // passed by value, so neighbours of the list stay under the strict rule.
    scrolls = scrolls || item->inherits("QQuickFlickable");
    for (QQuickItem* child : item->childItems())
        _collectButtons(child, found, scrolls);
}
} // namespace

TEST_F(AppTest, AtTheSmallestWindowEveryButtonIsWholeAndItsWordsFitAndStandOut) {
    const QSize smallest = AppWindow::minimumSize;
    // Keeps the smallest width and makes the window taller than wide: a width of 480 would give a
    // height of 640.
    const QSize portrait(smallest.width(), smallest.width() * 4 / 3);
    // The win and statistics screens with a whole record showing.
    Store().SetInt("klondike.played", 12);
    Store().SetInt("klondike.won", 9);
    Store().SetInt("klondike.fewestmoves", 101);
    Context().lastGame = "klondike";
    Context().lastWin = {"Klondike", 140, 600, "4QT7-5X"};
    for (const QString& scene :
         {SceneNames::menu, SceneNames::select, SceneNames::help, SceneNames::options,
          SceneNames::game, SceneNames::win, SceneNames::stats}) {
        for (QSize size : {smallest, portrait}) {
            // A new window for each scene and size, so no layout carries over from the round
            // before.
            AppWindow app(size.width(), size.height());
            EXPECT_EQ(app.Window().minimumSize(), smallest);
            app.Open(scene);
            app.Window().show();
            Platform::ManualClock(app.GetRuntime()).StepFrames(120);
            app.Window().grabWindow(); // lays out the positioners, as a drawn frame does
            QList<ShownButton> buttons;
            _collectButtons(app.Window().contentItem(), buttons);
            // Without this check a scene with no buttons found would pass, since the loop below
            // would have nothing to test.
            EXPECT_FALSE(buttons.isEmpty()) << qPrintable(scene);
            QRectF window(QPointF(0, 0), QSizeF(size));
            for (const ShownButton& b : buttons) {
                // The same three checks run for many buttons, so the message has to carry the
                // scene, the window size, the name and the rectangle.
                const std::string where = QStringLiteral("%1 %2x%3 %4 at %5,%6 %7x%8")
                                              .arg(scene)
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(b.name)
                                              .arg(b.rect.x())
                                              .arg(b.rect.y())
                                              .arg(b.rect.width())
                                              .arg(b.rect.height())
                                              .toStdString();
                // Only the edge rule is waived for list rows; their words must still fit and stand
                // out.
                EXPECT_TRUE(b.scrolls || window.contains(b.rect)) << where;
                EXPECT_FALSE(b.cut) << where << " has its words cut";
                EXPECT_FALSE(b.faint) << where << " has words hard to read on its face";
            }
        }
    }
}

TEST_F(AppTest, SpritesAreTintedAndOrderedOnTheSoftwareRenderer) {
    AppWindow app(100, 100);
    app.Open("Test/Empty");
    Platform::Scene& scene = app.GetRuntime().NewEmptyScene("Sprites");
    // The orthographic size is half the view's height, so 100 world units span the 100 pixels: one
    // unit per pixel, with the world's origin at pixel (50, 50).
    scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>()->orthographicSize = 50;
    // The image is plain white so that the tint alone decides the colour drawn, and the pixels can
    // be compared exactly.
    QImage white(40, 40, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    auto add = [&](QVector3D at, Platform::Color tint, int order) {
        auto* r = scene.CreateObject("s")->AddComponent<Platform::SpriteRenderer>();
        r->Object().localPosition = at;
        r->sprite = Platform::Sprite::FromImage(white);
        r->color = tint;
        r->sortingOrder = order;
    };
    add({-20, 0, 0}, {1, 0, 0, 1}, 5); // red, under the blue one where they meet
    add({10, 0, 0}, {0, 0, 1, 1}, 9);
    add({0, 30, 0}, {0, 1, 0, 1}, 1);
    app.Window().show();
    QImage shot = app.Window().grabWindow();
    ASSERT_FALSE(shot.isNull());
    // Pixel 25 is world x -25, close to the red sprite's centre at -20 and well left of the blue
    // one's at 10.
    EXPECT_EQ(shot.pixelColor(25, 50), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(0, 0, 255));
    // y grows upwards: the green sprite is above the centre.
    EXPECT_EQ(shot.pixelColor(50, 20), QColor(0, 255, 0));
}

TEST_F(AppTest, MenuButtonsClickAndSwitchScenesAndBackLeadsBack) {
    // Taller than wide, which is why the portrait game list is expected further down.
    AppWindow app(640, 960);
    app.Open(SceneNames::menu);
    Platform::ManualClock frames(app.GetRuntime());
    frames.StepFrames(30);
    // Fetches the current scene at each use: the clicks replace the scene, so a pointer kept from
    // before would be out of date.
    auto scene = [&] { return app.GetRuntime().CurrentScene(); };
    QQuickItem* games = scene()->FindWidget("GamesButton");
    ASSERT_NE(games, nullptr);
    // Raises the button's signal directly, without a mouse event, so the test does not depend on
    // where the button lies.
    QMetaObject::invokeMethod(games, "clicked");
    auto* sfx = SoundEffectsComponent::instance;
    ASSERT_NE(sfx, nullptr);
    // Exactly one play: a click wired up twice would fail here.
    EXPECT_EQ(sfx->sources[int(SoundEffect::Click)]->PlayCount(), 1);
    frames.StepFrames(20);
    EXPECT_EQ(scene()->Name(), SceneNames::select);
    EXPECT_NE(scene()->FindWidget("GameList_portrait"), nullptr);
    frames.StepFrames(30);
    QMetaObject::invokeMethod(scene()->FindWidget("BackButton"), "clicked");
    frames.StepFrames(20);
    EXPECT_EQ(scene()->Name(), SceneNames::menu);
}

TEST_F(AppTest, AStoreThatCannotWriteSaysSoOnceOnTheMenu) {
    const QString file = dir.path() + "/read-only.ini";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    // The shared store is replaced before the window is made, so the menu meets the read-only file
    // from its first opening.
    PreferenceStore::SetShared(std::make_unique<PreferenceStore>(file));
    AppWindow app(800, 500);
    app.Window().show();
    // The menu is opened twice in the same program: the first time must show the notice and the
    // second must not.
    for (bool shown : {true, false}) {
        app.Open(SceneNames::menu);
        ASSERT_TRUE(TakeScreenshot(app, 30, dir.path() + "/menu.png"));
        // Looked up again in each round because the scene was opened anew. The item must exist
        // both times; only its visibility and text change.
        QQuickItem* notice = app.GetRuntime().CurrentScene()->FindWidget("Notice");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->isVisible(), shown);
        EXPECT_EQ(notice->property("text").toString().contains("cannot be saved"), shown);
    }
}
