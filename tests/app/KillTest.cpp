// felt killed at any moment of a game always comes back with a position the table showed, at
// most one move old: the saved game is replaced whole after every settled move.
#include "Fixture.h"

#include "engine/game/SavedGame.h"
#include "engine/game/SolGame.h"
#include "platform/Resources.h"
#include "table/AutoPlayer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <random>

namespace {

using SolitaireEngine::SolGame;

std::unique_ptr<SolGame> Klondike(const std::string& definition) {
    auto game = SolGame::InstantiateGame("klondike");
    game->LoadText(definition);
    return game;
}

// The positions of the scripted game by move count, as the engine alone plays it.
std::map<int, SolitaireEngine::History::State> ScriptedPositions(const std::string& definition,
                                                                 int32_t seed, int moves) {
    std::map<int, SolitaireEngine::History::State> positions;
    auto game = Klondike(definition);
    game->NewGame(seed);
    positions[0] = game->history.Encode();
    while (game->Moves() < moves && Felt::AutoPlayer::PlayOne(*game)) {
        game->PlayQueuedMoves();
        positions[game->Moves()] = game->history.Encode();
    }
    return positions;
}

// The last number of the lines that start with `word`, or -1.
int Last(const QString& output, const QString& word) {
    int last = -1;
    for (const QString& line : output.split('\n'))
        if (line.startsWith(word + ' ')) last = line.mid(word.size() + 1).toInt();
    return last;
}

} // namespace

class KillTest : public FrontendTest {};

TEST_F(KillTest, AKilledAppRestartsWithThePositionItLastShowed) {
    const std::string definition =
        Platform::Resources::LoadText(QStringLiteral("games/klondike")).toStdString();
    const int32_t seed = 5;
    const auto positions = ScriptedPositions(definition, seed, 400);
    const QString data = dir.path() + "/data";
    const QString saved = data + "/saved/klondike.txt";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> after(0, 700);

    int savedMoves = -1;
    for (int run = 0; run < 6; ++run) {
        QStringList args{"--autoplay", "--data-dir", data,     "--game",
                         "klondike",   "--size",     "480x800"};
        // The first run deals; every later one must take up what the one before left.
        if (run == 0) args << "--seed" << QString::number(seed);
        QProcess felt;
        felt.setProcessChannelMode(QProcess::SeparateChannels);
        felt.start(QStringLiteral(FELT_BINARY), args);
        ASSERT_TRUE(felt.waitForStarted(5000));
        // Killed at a random moment once the table is up (the first run once the deal has been
        // saved), however slowly the machine starts it.
        QString output;
        const QString ready = run == 0 ? QStringLiteral("move 1\n") : QStringLiteral("start ");
        for (int i = 0; i < 200 && !output.contains(ready); ++i) {
            felt.waitForReadyRead(50);
            output += QString::fromUtf8(felt.readAllStandardOutput());
        }
        ASSERT_TRUE(output.contains(ready)) << "run " << run << ": " << output.toStdString();
        const int wait = after(random);
        EXPECT_FALSE(felt.waitForFinished(wait)) << "felt ended by itself in run " << run;
        felt.kill();
        ASSERT_TRUE(felt.waitForFinished(5000));
        output += QString::fromUtf8(felt.readAllStandardOutput());
        const int started = Last(output, "start");
        const int lastMove = Last(output, "move");
        if (run > 0 && started >= 0) {
            EXPECT_EQ(started, savedMoves) << "run " << run;
        }

        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "run " << run;
        const std::string text = file.readAll().toStdString();
        auto game = Klondike(definition);
        std::string why;
        ASSERT_TRUE(SolitaireEngine::SavedGame::Read(*game, definition, text, why))
            << "run " << run << " after " << wait << " ms: " << why;
        savedMoves = game->Moves();
        auto expected = positions.find(savedMoves);
        ASSERT_NE(expected, positions.end()) << savedMoves;
        EXPECT_EQ(game->history.Encode(), expected->second)
            << "run " << run << ": the saved position was never on the table";
        // At most the move being made is lost.
        if (lastMove >= 0) {
            EXPECT_GE(savedMoves, lastMove - 1) << "run " << run;
            EXPECT_LE(savedMoves, lastMove) << "run " << run;
        }
    }
    EXPECT_GE(savedMoves, 1) << "the runs never got as far as a move";
}
