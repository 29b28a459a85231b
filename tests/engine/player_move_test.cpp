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

struct MoveCase {
    const char* file;
    int32_t seed;
    int from, index, to;
    bool accepted;
    const char* what;
};

// Klondike seed 42: 1 the waste (empty), 2 a foundation, 6 SA alone, 12 seven cards ending CQ.
// Alaska seed 3: pile 7 ends DQ C6 D2 HX C7; its wrap build rule judges only C6 against C7.
const MoveCase moveCases[] = {
    {"klondike.txt", 42, 6, 999, 7, false, "a position far past the top"},
    {"klondike.txt", 42, 6, 1, 7, false, "the position just past the top"},
    {"klondike.txt", 42, 6, -1, 7, false, "a position below the bottom"},
    {"klondike.txt", 42, 1, 0, 6, false, "an empty source"},
    {"klondike.txt", 42, 12, 6, 12, false, "the top card onto its own pile"},
    {"alaska.txt", 3, 7, 4, 7, false, "a run its wrap rule takes onto its own pile"},
    {"klondike.txt", 42, 6, 0, 2, true, "an Ace to a foundation"},
    {"alaska.txt", 3, 7, 7, 4, false, "a card the target refuses"},
};

// A refused move changes nothing: no card, no move counted, no history state, nothing queued.
TEST(PlayerMove, MovesOfNothingAndOntoTheirOwnPileAreRefused) {
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        auto game = ShippedGame(c.file, c.seed);
        const History::State before = game->history.Encode();
        EXPECT_EQ(PlayerMove(*game, c.from, c.index, c.to), c.accepted);
        EXPECT_EQ(game->Moves(), c.accepted ? 1 : 0);
        EXPECT_EQ(game->history.Count(), c.accepted ? 1 : 0);
        if (c.accepted) continue;
        EXPECT_EQ(game->history.Encode(), before);
        EXPECT_TRUE(game->QueuedMoves().empty());
    }
}

// Whatever a game's build rule, a run never goes back onto the pile it lies on.
TEST(PlayerMove, NoGameTakesARunOntoItsOwnPile) {
    for (const std::string& file : ListedFiles())
        for (int32_t seed : {1, 2, 3}) {
            auto game = ShippedGame(file, seed);
            for (const auto& pile : game->stacks)
                for (int index = 0; index < pile->Count(); ++index)
                    EXPECT_FALSE(game->CanPlayerMove(pile.get(), index, pile.get()))
                        << file << " seed " << seed << ": pile " << pile->id << " at " << index;
        }
}

// Klondike seed 42: moving SQ (pile 11, position 5) onto DK uncovers a face-down card.
TEST(PlayerMove, RecordsStillWaitingArePlayedFirstSoThatEveryMoveIsSaved) {
    auto game = ShippedGame("klondike.txt", 42);
    ASSERT_TRUE(PlayerMove(*game, 11, 5, 8));
    ASSERT_FALSE(game->QueuedMoves().empty());
    QuietLog quiet;
    // The deal first turns the uncovered card, so the position it saves shows it face up.
    ASSERT_TRUE(game->ReshuffleAndDeal());
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(game->StackAt(11)->TopCard()->open);
    EXPECT_EQ(Cards(*game, 1), "");

    // Move, undo, move, undo: the second move saves the dealt position again.
    auto again = ShippedGame("klondike.txt", 42);
    const History::State dealt = again->history.Encode();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(PlayerMove(*again, 6, 0, 2));
        ASSERT_TRUE(again->Undo());
        EXPECT_EQ(again->history.Encode(), dealt);
        EXPECT_TRUE(again->QueuedMoves().empty());
    }
    EXPECT_FALSE(again->Undo());
}

// Canfield seed 1: moving C3 (pile 8) onto D3's foundation empties a column that the reserve's
// Ace refills; undone before that refill is played, the refill must not follow.
TEST(Undo, NoRecordOfThePositionLeftActsOnTheRestoredOne) {
    auto game = ShippedGame("canfield.txt", 1);
    const History::State dealt = game->history.Encode();
    QuietLog quiet;
    ASSERT_TRUE(PlayerMove(*game, 8, 0, 3));
    ASSERT_TRUE(game->HasQueuedMoves());
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_FALSE(game->HasQueuedMoves());
    EXPECT_EQ(game->history.Encode(), dealt);
    // The position left was completed before it was saved for redo.
    ASSERT_TRUE(game->Redo());
    EXPECT_GT(game->StackAt(8)->Count(), 0);
    EXPECT_TRUE(game->QueuedMoves().empty());
}

TEST(Undo, WithNothingToRestoreUndoAndRedoChangeNothing) {
    auto game = ShippedGame("klondike.txt", 42);
    const History::State dealt = game->history.Encode();
    QuietLog quiet;
    game->EnqueueMoveAndBuild(game->StackAt(7), 0, nullptr).moveType = Move::MoveType::OpenTop;
    EXPECT_FALSE(game->Undo());
    EXPECT_FALSE(game->Redo());
    EXPECT_EQ(game->QueuedMoves().size(), 1u);
    EXPECT_EQ(game->history.Encode(), dealt);
    EXPECT_EQ(game->history.Count(), 0);

    // A redo that restores a position drops what waits.
    Settle(*game);
    ASSERT_TRUE(PlayerMove(*game, 6, 0, 2));
    Settle(*game);
    ASSERT_TRUE(game->Undo());
    game->EnqueueMoveAndBuild(game->StackAt(7), 0, nullptr).moveType = Move::MoveType::OpenTop;
    ASSERT_TRUE(game->Redo());
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(Cards(*game, 2), "SA");
}

// Pyramid seed 4 uncovers a King in the deal: the deal discards it itself.
TEST(NewGame, TheDealPlaysItsOwnRecordsUncountedAndUnsaved) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "new game");
        auto game = ShippedGame("pyramid.txt", 4);
        QuietLog quiet;
        if (restart) {
            ASSERT_TRUE(game->ReshuffleAndDeal());
            game->Restart();
        }
        const History::State dealt = game->history.Encode();
        EXPECT_EQ(Cards(*game, 2), "HK");
        EXPECT_EQ(game->Moves(), 0);
        EXPECT_TRUE(game->QueuedMoves().empty());
        EXPECT_EQ(game->history.Count(), 0);
        EXPECT_EQ(Settle(*game), 0);

        Settle(*game);
        ASSERT_TRUE(game->ReshuffleAndDeal());
        Settle(*game);
        int undos = 0;
        while (game->Undo())
            ++undos;
        EXPECT_GT(undos, 0);
        EXPECT_EQ(game->history.Encode(), dealt);
        EXPECT_EQ(Cards(*game, 2), "HK");
    }
}
