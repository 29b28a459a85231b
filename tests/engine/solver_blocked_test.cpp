// A deal is lost before any search only when a card can never leave its column: whole decks
// laid out with one column that holds such a card, and with each condition of it undone in turn.

#include "GameFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;

namespace {

struct Laid {
    const char* suit;
    int rank;
    bool open;
};

// A stock (pile 0) dealt onto its waste (1), four foundations (2-5) that must be filled and two
// columns (6, 7): the first column holds `column` bottom first, the rest of the deck lies in the
// stock.
std::string Deal(const std::vector<Laid>& column) {
    std::string text = "game Blocked\nbuild allownone\nmove allownone\nstock 0 0\n\n"
                       "build allownone\nmove topcardonly\nwaste 1 0\n\n"
                       "build ascending samesuit startace\nmove topcardonly\n"
                       "win ascending samesuit totalcards:13\nfoundation 2 0\nfoundation 3 0\n"
                       "foundation 4 0\nfoundation 5 0\n\n"
                       "build descending alternatecolor startking\nmove descending alternatecolor\n"
                       "tableau 0 1\ntableau 1 1\n\nattach 1 to 0\n\n";
    std::set<std::pair<std::string, int>> used;
    for (const Laid& c : column)
        used.insert({c.suit, c.rank});
    for (const char* suit : {"hearts", "diamonds", "clubs", "spades"})
        for (int rank = 1; rank <= 13; ++rank)
            if (!used.count({suit, rank}))
                text += "addcard 0 " + std::string(suit) + " " + std::to_string(rank) + " closed\n";
    for (const Laid& c : column)
        text += "addcard 6 " + std::string(c.suit) + " " + std::to_string(c.rank) +
                (c.open ? " open\n" : " closed\n");
    return text;
}

struct BlockedCase {
    const char* name;
    std::vector<Laid> column;
    bool lost;
};

const BlockedCase blockedCases[] = {
    {"the eight of hearts above the five and both black nines",
     {{"hearts", 5, false}, {"spades", 9, false}, {"clubs", 9, false}, {"hearts", 8, true}},
     true},
    {"one black nine elsewhere",
     {{"hearts", 5, false}, {"spades", 9, false}, {"hearts", 8, true}},
     false},
    {"no lower heart beneath",
     {{"diamonds", 5, false}, {"spades", 9, false}, {"clubs", 9, false}, {"hearts", 8, true}},
     false},
    {"a king, which may start an empty column",
     {{"hearts", 5, false}, {"hearts", 13, true}},
     false},
    // The nine and the eight move together onto a red ten.
    {"the eight on an open nine it follows",
     {{"hearts", 5, false}, {"clubs", 9, false}, {"spades", 9, true}, {"hearts", 8, true}},
     false},
};

std::unique_ptr<SolGame> Load(const std::string& text) {
    LogSilence quiet;
    auto game = SolGame::InstantiateGame("blocked.txt");
    game->LoadText(text);
    game->NewGame(1);
    SolverReplay::Settle(*game);
    return game;
}

} // namespace

TEST(SolverBlocked, LosesADealOnlyByACardThatCanNeverLeave) {
    for (const BlockedCase& c : blockedCases) {
        SCOPED_TRACE(c.name);
        auto game = Load(Deal(c.column));
        DealSolver solver(*game);
        ASSERT_EQ(solver.Rules().unsupported, "");
        ASSERT_TRUE(SolverBlocked::Fits(solver.Rules(), solver.Start()));
        EXPECT_EQ(SolverBlocked(solver.Rules()).Lost(solver.Start()), c.lost);
    }
}

TEST(SolverBlocked, DecidesTheDealBeforeAnySearch) {
    auto game = Load(Deal(blockedCases[0].column));
    DealSolver::Result result = DealSolver(*game).Solve();
    EXPECT_EQ(result.verdict, DealSolver::Verdict::Lost);
    EXPECT_EQ(result.nodes, 1u);
}

// Where the columns are not the only places a card may go, the rule must keep out of it.
TEST(SolverBlocked, OnlyWhereCardsLeaveTheColumnsForTheFoundationsAlone) {
    LogSilence quiet;
    for (const char* file : {"klondike.txt", "klondike_draw3.txt", "freecell.txt", "canfield.txt",
                             "spider_1suit.txt"}) {
        SCOPED_TRACE(file);
        auto game = LoadListedGame(file);
        game->NewGame(1);
        SolverReplay::Settle(*game);
        DealSolver solver(*game);
        const bool klondike = std::string(file).rfind("klondike", 0) == 0;
        EXPECT_EQ(SolverBlocked::Fits(solver.Rules(), solver.Start()), klondike);
    }
}
