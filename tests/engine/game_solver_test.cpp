// Hints: which moves are listed and in which order.

#include "GameFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

using Listed = std::vector<std::tuple<int, int, int>>;

Listed Hints(SolGame& game) {
    Listed listed;
    for (const Move& m : game.solver.FindMoves()) {
        EXPECT_EQ(m.moveType, Move::MoveType::Move);
        listed.emplace_back(m.fromStack->id, m.cardIndex, m.toStack->id);
    }
    return listed;
}

TEST(FindMoves, NothingWithoutTableauPiles) {
    auto game = DealGame(R"(game T
foundation 0 0
cell 1 0
waste 2 0
addcard 1 hearts 1 open
addcard 2 spades 1 open
)");
    LogCapture log;
    EXPECT_TRUE(Hints(*game).empty());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"FindMoves"}));
}

TEST(FindMoves, NothingWhenNoRunFits) {
    auto game = DealGame(R"(game T
build ascending samesuit startace
foundation 0 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
addcard 1 hearts 5 open
addcard 2 clubs 9 open
)");
    EXPECT_TRUE(Hints(*game).empty());
}

TEST(FindMoves, AnAceGoesToTheFirstAcceptingFoundationOnly) {
    auto game = DealGame(R"(game T
build allownone
foundation 0 0
build ascending samesuit startace
foundation 1 0
foundation 2 0

build allownone
tableau 0 1
addcard 3 clubs 5 closed
addcard 3 hearts 1 open
)");
    EXPECT_EQ(Hints(*game), (Listed{{3, 1, 1}}));
}

// Piles: 0 foundation (Hearts from the Ace), 1-4 tableaus building down in alternate colours.
constexpr std::string_view twoGroups = R"(game T
build ascending samesuit startace
foundation 0 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
tableau 2 1
tableau 3 1
addcard 0 hearts 1 open
addcard 1 diamonds 9 closed
addcard 1 hearts 2 open
addcard 2 spades 3 open
addcard 3 clubs 3 open
addcard 4 diamonds 7 closed
addcard 4 diamonds 4 open
)";

TEST(FindMoves, FoundationMovesFirstThenTableauMovesEachByPileAndPosition) {
    auto game = DealGame(twoGroups);
    // H2 fits the foundation and both black Threes: once per group, with the first Three as
    // the tableau target. Both Threes fit the red Four.
    EXPECT_EQ(Hints(*game), (Listed{{1, 1, 0}, {1, 1, 2}, {2, 0, 4}, {3, 0, 4}}));

    game->MoveAndBuild(game->StackAt(1), 1, game->StackAt(0));
    Settle(*game);
    EXPECT_EQ(Hints(*game), (Listed{{2, 0, 4}, {3, 0, 4}}));
}

TEST(FindMoves, ListsOnlyRunsThePlayerMayPickUp) {
    // The run from the face-down D5 (D5 S4) would fit the black Six; only S4 alone may move, and
    // it fits nowhere.
    auto game = DealGame(R"(game T
build ascending samesuit startace
foundation 0 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
addcard 1 diamonds 5 closed
addcard 1 spades 4 open
addcard 2 clubs 6 open
)");
    ASSERT_FALSE(game->CanMove(game->StackAt(1), 0));
    EXPECT_TRUE(Hints(*game).empty());

    // A run the move rule refuses (two cards where one may move) is not listed either.
    auto topOnly = DealGame(R"(game T
build descending alternatecolor
move topcardonly
tableau 0 1
tableau 1 1
addcard 0 diamonds 5 open
addcard 0 spades 4 open
addcard 1 clubs 6 open
)");
    EXPECT_TRUE(Hints(*topOnly).empty());
}

TEST(FindMoves, APileIsNeverTheTargetOfItsOwnRun) {
    // Tableaus without rules take anything, themselves included; a hint from a pile onto itself
    // moves nothing. A wrap build rule judges only the run's first card against the top, so H5
    // (with S9 H6 above it) fits on its own H6.
    auto anything = DealGame(R"(game T
tableau 0 1
tableau 1 1
addcard 0 hearts 1 open
addcard 0 hearts 2 open
)");
    EXPECT_EQ(Hints(*anything), (Listed{{0, 0, 1}, {0, 1, 1}}));

    auto wrap = DealGame(R"(game T
build descending samesuit wrapkingace
tableau 0 1
addcard 0 hearts 5 open
addcard 0 spades 9 open
addcard 0 hearts 6 open
)");
    EXPECT_TRUE(Hints(*wrap).empty());
}

TEST(FindMoves, SingleCardSourcesAreJudgedOnTheirChosenCard) {
    auto game = DealGame(R"(game T
build ascending samesuit startace
foundation 0 0

move singlecardonly
tableau 0 1
tableau 1 1
addcard 1 hearts 1 open
addcard 1 clubs 9 open
)");
    // The Ace alone fits the foundation although the Nine lies on it; the other tableau takes
    // anything.
    EXPECT_EQ(Hints(*game), (Listed{{1, 0, 0}, {1, 0, 2}, {1, 1, 2}}));
}

TEST(FindMoves, RefillsTheSameListObject) {
    auto game = DealGame(twoGroups);
    std::vector<Move>& first = game->solver.FindMoves();
    ASSERT_EQ(first.size(), 4u);
    game->MoveAndBuild(game->StackAt(1), 1, game->StackAt(0));
    Settle(*game);
    std::vector<Move>& second = game->solver.FindMoves();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&second, &game->solver.moves);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].fromStack, game->StackAt(2));
    EXPECT_EQ(second[0].toStack, game->StackAt(4));
}

TEST(FindMoves, ChangesNothing) {
    auto game = ShippedGame("klondike.txt", 42);
    std::string before = game->Print();
    game->solver.FindMoves();
    EXPECT_EQ(game->Print(), before);
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->history.Count(), 0);
    EXPECT_EQ(game->Moves(), 0);
}

} // namespace
