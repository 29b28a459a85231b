// Undo and redo: the state format, the index arithmetic and what a restore leaves alone.

#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

using State = History::State;

// Pile n is written as the marker 3000 + n, followed by its cards from bottom to top. In these
// hashes a card is 20 times its suit (hearts 1, diamonds 2, spades 3, clubs 4) plus its rank, and
// 1000 more when face down: closed C3 is 1000 + 80 + 3 = 1083, open HA is 20 + 1 = 21.
TEST(HistoryState, EncodesMarkersAndCardHashes) {
    auto two = DealGame(R"(game T
tableau 0 0
tableau 1 0
addcard 0 clubs 3 closed
addcard 0 hearts 1 open
)");
    EXPECT_EQ(two->history.Encode(), (State{3000, 1083, 21, 3001}));

    auto five = DealGame(R"(game T
tableau 0 0
tableau 1 0
tableau 2 0
tableau 3 0
tableau 4 0
addcard 4 spades 13 open
addcard 4 diamonds 12 closed
addcard 4 clubs 10 open
)");
    // Empty piles keep their marker, so restoring such a state also clears them.
    EXPECT_EQ(five->history.Encode(), (State{3000, 3001, 3002, 3003, 3004, 73, 1052, 90}));
    EXPECT_EQ(five->history.Count(), 0); // encoding saves nothing
}

// Three open cards on pile 0; each move takes its top card to pile 1.
class WorkedSequence : public ::testing::Test {
protected:
    void SetUp() override {
        game = DealGame(R"(game T
tableau 0 0
tableau 1 0
addcard 0 hearts 1 open
addcard 0 hearts 2 open
addcard 0 hearts 3 open
)");
        p0 = Position();
    }
    State Position() const { return game->history.Encode(); }
    void Move() {
        SolStack* from = game->StackAt(0);
        game->MoveAndBuild(from, from->Count() - 1, game->StackAt(1));
        // Plays the queued OpenTop step. Without this the next move would find the queue occupied
        // and save no state, and the expected lists below would come out shorter.
        Settle(*game);
    }
    void ExpectHistory(std::vector<State> states, int currentIndex) const {
        EXPECT_EQ(game->history.states, states);
        EXPECT_EQ(game->history.currentIndex, currentIndex);
    }

    std::unique_ptr<SolGame> game;
    State p0;
};

TEST_F(WorkedSequence, UndoAllThenRedoAll) {
    ExpectHistory({}, 0);
    EXPECT_FALSE(game->Undo());
    ExpectHistory({}, 0);

    Move();
    State p1 = Position();
    Move();
    State p2 = Position();
    // Each move saves the position before it, so after two moves P2 exists only on the table, not
    // in the list.
    ExpectHistory({p0, p1}, 1);

    EXPECT_TRUE(game->Undo());
    // The first undo appends P2 so that redo can reach it, then restores states[1]. From here on
    // the table shows states[currentIndex + 1].
    ExpectHistory({p0, p1, p2}, 0);
    EXPECT_EQ(Position(), p1);
    EXPECT_TRUE(game->Undo());
    // Index -1 means the table shows states[0], with nothing earlier to undo.
    ExpectHistory({p0, p1, p2}, -1);
    EXPECT_EQ(Position(), p0);
    EXPECT_FALSE(game->Undo());
    ExpectHistory({p0, p1, p2}, -1);
    EXPECT_EQ(Position(), p0);

    // Redo restores states[currentIndex + 2]: from -1 that is states[1], which is P1.
    EXPECT_TRUE(game->Redo());
    EXPECT_EQ(Position(), p1);
    EXPECT_EQ(game->history.currentIndex, 0);
    EXPECT_TRUE(game->Redo());
    EXPECT_EQ(Position(), p2);
    EXPECT_EQ(game->history.currentIndex, 1);
    // At index 1 the target would be states[3], past the end, so list, index and table stay as
    // they are.
    EXPECT_FALSE(game->Redo());
    ExpectHistory({p0, p1, p2}, 1);
    EXPECT_EQ(Position(), p2);

    // A move now saves P2 again in place of the dropped tail.
    Move();
    ExpectHistory({p0, p1, p2}, 2);
    EXPECT_FALSE(game->Redo());
}

TEST_F(WorkedSequence, AMoveAfterUndoDropsTheRedoTail) {
    Move();
    State p1 = Position();
    Move();
    EXPECT_TRUE(game->Undo());
    ASSERT_EQ(Position(), p1);
    Move();
    State p2b = Position();
    // The undo left index 0 with P2 at the end of the list. The new move keeps states[0], drops
    // the rest and saves P1, so the old P2 can no longer be reached.
    ExpectHistory({p0, p1}, 1);
    EXPECT_FALSE(game->Redo());
    EXPECT_EQ(Position(), p2b);

    // Undoing everything and moving again starts the list over.
    EXPECT_TRUE(game->Undo());
    EXPECT_TRUE(game->Undo());
    ASSERT_EQ(Position(), p0);
    Move();
    ExpectHistory({p0}, 0);
    EXPECT_FALSE(game->Redo());
}

TEST_F(WorkedSequence, OneMoveUndoneAndRedone) {
    Move();
    State p1 = Position();
    EXPECT_TRUE(game->Undo());
    EXPECT_EQ(Position(), p0);
    // One move saved P0, and the undo added P1 for the redo.
    EXPECT_EQ(game->history.Count(), 2);
    EXPECT_TRUE(game->Redo());
    EXPECT_EQ(Position(), p1);
    EXPECT_FALSE(game->Redo());
    // Undo and redo leave the counters alone.
    EXPECT_EQ(game->Moves(), 1);
}

TEST(HistoryRestore, RefusesMissingStatesAndStatesWithoutALeadingMarker) {
    auto game = DealGame("game T\ntableau 0 0\ntableau 1 0\naddcard 0 hearts 1 open\n");
    History& history = game->history;
    EXPECT_FALSE(history.Restore(0)); // no states at all

    // State 0 is valid and fills pile 1 only, state 1 begins with a card, and state 2 begins with
    // a marker for a pile that does not exist. Indexes -1 and 3 lie outside the list.
    history.states = {{3001, 21}, {21, 3000}, {3099, 22}};
    for (int index : {-1, 3, 1, 2}) {
        EXPECT_FALSE(history.Restore(index)) << index;
        EXPECT_EQ(Cards(*game, 0), "HA") << index;
        EXPECT_EQ(Cards(*game, 1), "") << index;
    }
    // Piles a state does not name keep their cards.
    EXPECT_TRUE(history.Restore(0));
    EXPECT_EQ(Cards(*game, 0), "HA");
    EXPECT_EQ(Cards(*game, 1), "HA");
}

TEST(HistoryRestore, MarkerPastTheLastPileKeepsTheCurrentPile) {
    auto game = DealGame("game T\ntableau 0 0\ntableau 1 0\naddcard 1 hearts 5 open\n");
    // 3099 names no pile, so 1022 (H2 face down) still lands on pile 0. The closing 3001 has no
    // cards after it and empties pile 1.
    game->history.states = {{3000, 21, 3099, 1022, 3001}};
    EXPECT_TRUE(game->history.Restore(0));
    EXPECT_EQ(Cards(*game, 0), "HA ??");
    EXPECT_EQ(game->StackAt(0)->cards[1]->GetHash(), 1022);
    EXPECT_EQ(Cards(*game, 1), "");
}

TEST(HistoryRestore, RestoredCardsAreNewAndCarryOnlySuitRankAndFace) {
    auto game = DealGame(R"(game T
tableau 0 0
tableau 1 0
addcard 0 clubs 3 closed
addcard 0 hearts 9 open
)");
    // Keeps hold of the card dealt before the move, to compare it with the one the undo creates.
    CardRef nine = game->StackAt(0)->cards[1];
    int view = 0;
    nine->viewObject = &view;
    nine->x = 4.5f;
    nine->y = -2.0f;
    nine->delayAnimation = 30;

    game->MoveAndBuild(game->StackAt(0), 1, game->StackAt(1));
    Settle(*game);
    ASSERT_EQ(Cards(*game, 0), "C3");

    // The uncovered card goes face down again.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game, 0), "?? H9");
    EXPECT_EQ(Cards(*game, 1), "");
    const CardRef& restored = game->StackAt(0)->cards[1];
    EXPECT_FALSE(restored == nine);
    EXPECT_EQ(restored->viewObject, nullptr);
    EXPECT_EQ(restored->x, 0.0f);
    EXPECT_EQ(restored->y, 0.0f);
    EXPECT_EQ(restored->delayAnimation, 0);
}

TEST(HistoryRestore, UndoOfARedealKeepsTheRedealCount) {
    auto game = DealGame(R"(game T
stock 0 0 maxredeals:1
waste 1 0
attach 1 to 0
addcard 0 hearts 1 closed
)");
    auto* stock = game->FindStack<Talon>();
    ASSERT_TRUE(game->ReshuffleAndDeal()); // deal
    ASSERT_TRUE(game->ReshuffleAndDeal()); // refill
    ASSERT_EQ(stock->reshuffleCount, 1);
    ASSERT_EQ(Cards(*game, 0), "??");
    // Returns to the position before the refill: stock empty, HA on the waste. The count is not
    // part of a state, so it stays at 1.
    EXPECT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game, 0), "");
    EXPECT_EQ(Cards(*game, 1), "HA");
    EXPECT_EQ(stock->reshuffleCount, 1);
    // The refill is used up, so the stock cannot refill again.
    EXPECT_FALSE(game->CanDeal());
    EXPECT_EQ(game->Moves(), 2);
}

TEST(HistorySave, NothingIsSavedWhileMovesAreQueued) {
    auto game = DealGame(R"(game T
tableau 0 0
tableau 1 0
addcard 0 hearts 1 open
addcard 0 hearts 2 open
)");
    game->MoveAndBuild(game->StackAt(0), 1, game->StackAt(1));
    ASSERT_EQ(game->history.Count(), 1);
    // The OpenTop step is still queued: this move joins the previous undo step.
    game->MoveAndBuild(game->StackAt(0), 0, game->StackAt(1));
    EXPECT_EQ(game->history.Count(), 1);
    Settle(*game);
    EXPECT_TRUE(game->Undo());
    // The only saved state predates both moves, so one undo takes back the two together.
    EXPECT_EQ(Cards(*game, 0), "HA H2");
    EXPECT_EQ(Cards(*game, 1), "");
    EXPECT_FALSE(game->Undo());
}

} // namespace
