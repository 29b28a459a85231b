// The player's move as every caller makes it (table, felt-cli, the tests): which drops are
// refused, which are made, and what a made move leaves behind.

#include "GameFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

std::unique_ptr<SolGame> DealFile(std::string_view fileName, std::string_view text) {
    QuietLog quiet;
    auto game = SolGame::InstantiateGame(fileName);
    game->LoadText(text);
    game->NewGame(1);
    return game;
}

bool Move(SolGame& game, int from, int index, int to) {
    QuietLog quiet;
    return game.PlayerMove(game.StackAt(from), index, game.StackAt(to));
}

// A same-rank foundation judges every card, so it takes a whole reserve column of Kings.
TEST(PlayerMove, ASameRankFoundationTakesAWholeColumn) {
    auto game = DealFile("pens.txt", R"(game Pens
type other
size 3 2

build samerank maxcards:4
win samerank totalcards:4
foundation 0 0

build samerank maxcards:3
move entirecolumn samerank
reserve 1 0

addcard 1 spades 13 open
addcard 1 diamonds 13 open
addcard 1 hearts 13 open
)");
    EXPECT_TRUE(Move(*game, 1, 0, 0));
    EXPECT_EQ(Cards(*game, 0), "SK DK HK");
    EXPECT_EQ(Cards(*game, 1), "");
}

// A free cell game lifts a run it may pick up only card by card through its cells.
TEST(PlayerMove, AFreeCellGameLiftsARunToTheFoundationThroughItsCells) {
    auto game = DealFile("freecell_lift.txt", R"(game Lift
type freecell
size 3 1

build maxcards:1
move topcardonly
freecell 0 0

build ascending samesuit startace
move topcardonly
foundation 1 0

build descending alternatecolor
move topcardonly
tableau 2 0

addcard 2 spades 1 open
addcard 2 spades 2 open
)");
    EXPECT_TRUE(Move(*game, 2, 1, 1));
    EXPECT_GT(Settle(*game), 0);
    EXPECT_EQ(Cards(*game, 1), "SA S2");
    EXPECT_EQ(Cards(*game, 0), "");
    EXPECT_EQ(Cards(*game, 2), "");
}

// A base-card foundation judges only the first arriving card against its top, so it takes one
// card at a time: H6 S5 would break the suit of an H5 foundation.
TEST(PlayerMove, ABaseCardFoundationRefusesARunOnItsTop) {
    auto game = DealGame(R"(game T
build ascending samesuit startbasecard wrapkingace
foundation 0 0
tableau 1 0
addcard 0 hearts 4 open
addcard 0 hearts 5 open
addcard 1 hearts 6 open
addcard 1 spades 5 open
)");
    EXPECT_FALSE(Move(*game, 1, 0, 0));
    EXPECT_EQ(Cards(*game, 0), "H4 H5");
    EXPECT_EQ(game->Moves(), 0);
}

} // namespace
