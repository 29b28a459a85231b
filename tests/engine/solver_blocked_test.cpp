// A deal is lost before any search only when cards can never leave their columns: whole decks
// laid out with one column that holds such a card, two that hold each other down, and with each
// condition undone in turn.

#include "GameFixtures.h"
#include "SolverFixtures.h"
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
// columns (6, 7) that hold `first` and `second` bottom first; the rest of the deck lies in the
// stock.
std::string Deal(const std::vector<Laid>& first, const std::vector<Laid>& second = {}) {
    std::string text = "game Blocked\nbuild allownone\nmove allownone\nstock 0 0\n\n"
                       "build allownone\nmove topcardonly\nwaste 1 0\n\n"
                       "build ascending samesuit startace\nmove topcardonly\n"
                       "win ascending samesuit totalcards:13\nfoundation 2 0\nfoundation 3 0\n"
                       "foundation 4 0\nfoundation 5 0\n\n"
                       "build descending alternatecolor startking\nmove descending alternatecolor\n"
                       "tableau 0 1\ntableau 1 1\n\nattach 1 to 0\n\n";
    std::set<std::pair<std::string, int>> used;
    for (const auto* column : {&first, &second})
        for (const Laid& c : *column)
            used.insert({c.suit, c.rank});
    for (const char* suit : {"hearts", "diamonds", "clubs", "spades"})
        for (int rank = 1; rank <= 13; ++rank)
            if (!used.count({suit, rank}))
                text += "addcard 0 " + std::string(suit) + " " + std::to_string(rank) + " closed\n";
    for (int pile : {6, 7})
        for (const Laid& c : pile == 6 ? first : second)
            text += "addcard " + std::to_string(pile) + " " + c.suit + " " +
                    std::to_string(c.rank) + (c.open ? " open\n" : " closed\n");
    return text;
}

struct BlockedCase {
    const char* name;
    std::vector<Laid> first;
    std::vector<Laid> second;
    bool lost;
};

const BlockedCase blockedCases[] = {
    {"the eight of hearts above the five and both black nines",
     {{"hearts", 5, false}, {"spades", 9, false}, {"clubs", 9, false}, {"hearts", 8, true}},
     {},
     true},
    {"one black nine elsewhere",
     {{"hearts", 5, false}, {"spades", 9, false}, {"hearts", 8, true}},
     {},
     false},
    {"no lower heart beneath",
     {{"diamonds", 5, false}, {"spades", 9, false}, {"clubs", 9, false}, {"hearts", 8, true}},
     {},
     false},
    {"a king, which may start an empty column",
     {{"hearts", 5, false}, {"hearts", 13, true}},
     {},
     false},
    // The nine and the eight move together onto a red ten.
    {"the eight on an open nine it follows",
     {{"hearts", 5, false}, {"clubs", 9, false}, {"spades", 9, true}, {"hearts", 8, true}},
     {},
     false},
    // Each of the two tops waits for a card beneath the other.
    {"two column tops that each hold down a card the other needs",
     {{"hearts", 5, false}, {"spades", 9, false}, {"clubs", 8, false}, {"hearts", 8, true}},
     {{"diamonds", 2, false}, {"clubs", 9, false}, {"spades", 8, false}, {"diamonds", 7, true}},
     true},
    {"the same with the club eight in the stock",
     {{"hearts", 5, false}, {"spades", 9, false}, {"hearts", 8, true}},
     {{"diamonds", 2, false}, {"clubs", 9, false}, {"spades", 8, false}, {"diamonds", 7, true}},
     false},
};

} // namespace

TEST(SolverBlocked, LosesADealOnlyByACardThatCanNeverLeave) {
    for (const BlockedCase& c : blockedCases) {
        SCOPED_TRACE(c.name);
        auto game = LoadSettled("blocked.txt", Deal(c.first, c.second));
        DealSolver solver(*game);
        ASSERT_EQ(solver.Rules().unsupported, "");
        ASSERT_TRUE(SolverBlocked::Fits(solver.Rules(), solver.Start()));
        EXPECT_EQ(SolverBlocked(solver.Rules()).Lost(solver.Start()), c.lost);
    }
}

TEST(SolverBlocked, DecidesTheDealBeforeAnySearch) {
    auto game = LoadSettled("blocked.txt", Deal(blockedCases[0].first));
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
