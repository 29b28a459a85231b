// The game in progress survives the menu, another game and a new start of the app, and a saved
// game that does not fit is dropped for a fresh deal.
#include "Fixture.h"

#include "app/AppWindow.h"
#include "engine/game/SolGame.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "settings/SavedGames.h"
#include "table/SolitaireComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

using namespace Felt;

namespace {

class KeptGameTest : public FrontendTest {
protected:
    // A new start of the app: nothing is left in memory, only the data folder.
    void Start(const char* game, std::optional<quint32> seed = std::nullopt) {
        app.reset();
        Context().keptGames.clear();
        Context().keptGame.reset();
        Context().launch.game = QString::fromLatin1(game);
        Context().launch.seed = seed;
        app = std::make_unique<AppWindow>(1080, 1920);
        app->Open(SceneNames::game);
        driver = std::make_unique<Platform::ManualClock>(app->GetRuntime());
        Settle();
    }
    void TearDown() override {
        app.reset();
        FrontendTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            driver->StepFrames(1);
        }
    }
    void Settle() {
        Step(3);
        for (int i = 0; i < 600 && Table() && Table()->IsBusy(); ++i)
            Step();
        Step(2);
    }
    Platform::Scene& Current() { return *app->GetRuntime().CurrentScene(); }
    SolitaireComponent* Table() {
        auto t = Current().FindComponents<SolitaireComponent>();
        return t.empty() ? nullptr : t.front();
    }
    SolitaireEngine::SolGame& Game() { return *Table()->game; }
    // Goes through the screens' own navigation and waits for the scene to arrive.
    void Go(const std::function<void(ScenesComponent&)>& how, const QString& scene) {
        how(*Current().FindComponents<ScenesComponent>().front());
        for (int i = 0; i < 200 && Current().Name() != scene; ++i)
            Step();
        ASSERT_EQ(Current().Name(), scene);
        Settle();
    }
    void Menu() {
        Go([](ScenesComponent& nav) { nav.SwitchToMenu(); }, SceneNames::menu);
    }
    void Play(const QString& game) {
        Go([game](ScenesComponent& nav) { nav.SwitchToGame(game); }, SceneNames::game);
    }
    // A deal from the stock and a hinted move: two moves made and settled.
    std::string MoveTwice() {
        EXPECT_TRUE(Table()->ReshuffleAndDeal());
        Settle();
        const auto& moves = Game().solver.FindMoves();
        if (!moves.empty()) {
            SolitaireEngine::Move m = moves.front();
            Table()->MoveAndBuild(m.fromStack, m.cardIndex, m.toStack);
        }
        Settle();
        return Game().Print();
    }

    std::unique_ptr<AppWindow> app;
    std::unique_ptr<Platform::ManualClock> driver;
};

} // namespace

TEST_F(KeptGameTest, TheMenuAndAnotherGameLeaveTheGameAsItWas) {
    Start("klondike", 3);
    const std::string position = MoveTwice();
    const int moves = Game().Moves();
    ASSERT_GE(moves, 1);

    Menu();
    Play({}); // the menu's Play
    EXPECT_EQ(Game().Print(), position);
    EXPECT_EQ(Game().Moves(), moves);
    // Undo reaches back past the menu: the game was kept whole.
    EXPECT_TRUE(Game().history.CanUndo());

    Menu();
    Play(QStringLiteral("freecell"));
    EXPECT_EQ(Table()->gameFile, QStringLiteral("freecell"));
    Menu();
    Play(QStringLiteral("klondike"));
    EXPECT_EQ(Game().Print(), position);

    Menu();
    Go([](ScenesComponent& nav) { nav.SwitchToNewGame(QStringLiteral("klondike")); },
       SceneNames::game);
    EXPECT_EQ(Game().Moves(), 0);
    EXPECT_NE(Game().Print(), position);
}

TEST_F(KeptGameTest, ANewStartOfTheAppTakesTheSavedGameUp) {
    Start("klondike", 5);
    const std::string position = MoveTwice();
    const int moves = Game().Moves();

    Start("klondike");
    EXPECT_EQ(Game().Print(), position);
    EXPECT_EQ(Game().Moves(), moves);
    // Counted as played at its first move, before the restart, and not again.
    EXPECT_EQ(Store().GetInt(QStringLiteral("klondike.played"), 0), 1);
    MoveTwice();
    EXPECT_EQ(Store().GetInt(QStringLiteral("klondike.played"), 0), 1);

    // A deal the command line asks for starts afresh.
    Start("klondike", 5);
    EXPECT_EQ(Game().Moves(), 0);
}

TEST_F(KeptGameTest, ASavedGameThatDoesNotFitIsDroppedForAFreshDeal) {
    const std::pair<const char*, QByteArray> files[] = {
        {"garbage", QByteArray("\x01\x02 not a game at all")},
        {"older format", QByteArray("felt saved game 0\nseed 3\n")},
        {"changed definition", QByteArray("felt saved game 1\ndefinition 12345\nseed 3\nmoves 4\n"
                                          "time 2\nredeals 0\nstate 3000\n")},
    };
    for (const auto& [name, content] : files) {
        QFile file(SavedGames::FileFor(QStringLiteral("klondike")));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        log.clear();
        Start("klondike");
        EXPECT_TRUE(log.filter(QStringLiteral("saved game dropped: klondike")).size() == 1)
            << name << ": " << log.join('\n').toStdString();
        ASSERT_NE(Table(), nullptr) << name;
        EXPECT_EQ(Game().Moves(), 0) << name;
        int cards = 0;
        for (const auto& pile : Game().stacks)
            cards += pile->Count();
        EXPECT_EQ(cards, 52) << name;
        // The fresh deal is saved in its place.
        EXPECT_TRUE(SavedGames::Load(QStringLiteral("klondike"))
                        .startsWith(QStringLiteral("felt saved game 1\n")))
            << name;
    }
}
