// The shipped game collection: every listed game loads cleanly, deals inside its table with whole
// decks, and survives random play with every card of the deal kept exactly once and the history
// leading back to the deal.

#include "CollectionFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace SolitaireEngine;
using namespace FeltCollection;

namespace {

TEST(GameList, EveryEntryNamesADefinitionWithTheSameTitleAndType) {
    auto lines = ReadListLines();
    ASSERT_FALSE(lines.empty()) << "no game list in " << GamesDir();
    std::set<std::string> files;
    for (const ListLine& line : lines) {
        if (line.fields.size() == 1 && line.fields[0].empty()) continue;
        ASSERT_EQ(line.fields.size(), 3u) << "not file, title and type: " << line.fields[0];
        SCOPED_TRACE(line.file());
        EXPECT_TRUE(files.insert(line.file()).second) << "listed twice";
        EXPECT_TRUE(line.file().ends_with(".txt"));
        EXPECT_EQ(line.type().find('\r'), std::string::npos) << "carriage return";
        auto path = GamesDir() / line.file();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        GameInfo info;
        Interpreter::ExtractGameInfo(info, ReadText(path));
        EXPECT_EQ(info.title, line.title());
        EXPECT_EQ(info.type, line.type());
    }
}

TEST(GameList, EveryDefinitionIsListed) {
    auto listed = ListedFiles();
    std::set<std::string> files(listed.begin(), listed.end());
    for (const auto& entry : std::filesystem::directory_iterator(GamesDir())) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".txt")) {
            EXPECT_TRUE(files.count(name)) << name << " is not listed";
        }
    }
}

class ListedGame : public ::testing::TestWithParam<std::string> {};

bool IsUnreadLine(const std::string& entry) {
    return entry.starts_with("?") || entry.starts_with("unhandled command");
}

TEST_P(ListedGame, LoadsAndDealsWithoutUnreadLines) {
    FeltTest::LogCapture log;
    auto game = LoadListedGame(GetParam());
    game->NewGame(1);
    for (const std::string& entry : log.entries)
        EXPECT_FALSE(IsUnreadLine(entry)) << entry;
    EXPECT_FALSE(game->stacks.empty());
}

TEST_P(ListedGame, DealsInsideTheTableWithWholeDecks) {
    std::unique_ptr<SolGame> game;
    {
        FeltTest::LogSilence quiet;
        game = LoadListedGame(GetParam());
    }
    constexpr int deals = 40;
    for (int seed = 1; seed <= deals; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        {
            FeltTest::LogSilence quiet;
            game->NewGame(seed);
            ASSERT_GE(Settle(*game), 0);
        }
        {
            FeltTest::LogCapture log;
            game->VerifyGame("verify ");
            EXPECT_TRUE(log.entries.empty()) << log.entries.front();
        }
        auto cards = CardCensus(*game).size();
        EXPECT_GT(cards, 0u);
        EXPECT_EQ(cards % 52, 0u) << cards << " cards";
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_P(ListedGame, RandomPlayKeepsEveryCardAndUndoesToTheDeal) {
    FeltTest::LogSilence quiet;
    auto game = LoadListedGame(GetParam());
    constexpr int deals = 5;
    constexpr int steps = 150;
    RandomPlayer player(*game, 20261222);
    for (int deal = 1; deal <= deals; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        game->NewGame(deal * 7919);
        History::State dealt = game->history.Encode();
        // Moves queued by the deal itself (a King uncovered in a pairing game) are played
        // before the player's first move: the history starts at one of the two positions.
        ASSERT_GE(Settle(*game), 0);
        History::State settled = game->history.Encode();
        const std::vector<int> census = CardCensus(*game);
        for (int step = 0; step < steps && !game->IsWon(); ++step) {
            std::string action = player.Step();
            ASSERT_EQ(CardObjectProblem(*game), "") << "step " << step << ": " << action;
            ASSERT_EQ(CardCensus(*game), census) << "step " << step << ": " << action;
            if (HasFailure()) FAIL() << "step " << step << ": " << action;
        }
        while (game->Redo())
            ASSERT_EQ(CardCensus(*game), census) << "redo to the end";
        History::State last = game->history.Encode();
        int undos = 0;
        while (game->Undo()) {
            ASSERT_EQ(CardCensus(*game), census) << "undo " << undos;
            ASSERT_LT(++undos, 100000);
        }
        History::State start = game->history.Encode();
        EXPECT_TRUE(start == dealt || start == settled) << "undoing everything misses the deal";
        int redos = 0;
        while (game->Redo())
            ++redos;
        EXPECT_EQ(redos, undos);
        EXPECT_EQ(game->history.Encode(), last);
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.find('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Collection, ListedGame, ::testing::ValuesIn(ListedFiles()), TestName);

} // namespace
