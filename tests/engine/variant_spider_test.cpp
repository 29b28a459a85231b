/*
 * Checks how the spider game takes a completed King-to-Ace run of one suit off a tableau and puts
 * it on an empty foundation. The fixture tests lay chosen cards on a cleared table and mostly call
 * OnUpdate, which queues the moves without playing them. The queue is therefore inspected first,
 * and Settle then plays it so that piles and move counts can be compared. The last test plays
 * random games on a real deal instead.
 */
#include "GameFixtures.h"

#include "engine/game/SolGame_spider.h"

#include <gtest/gtest.h>

using namespace FeltGameTests;

namespace {

// The shipped spiders. Piles: 0 stock, 1-8 foundations, 9-18 tableaus.
constexpr int stock = 0, firstFoundation = 1, firstTableau = 9;

// Cards are listed from the bottom of the pile to the top, with X for the Ten. The same text
// serves as input for Lay and as the expected result of Cards, so its order and spacing matter.
constexpr std::string_view spadesRun = "SK SQ SJ SX S9 S8 S7 S6 S5 S4 S3 S2 SA";
constexpr std::string_view heartsRun = "HK HQ HJ HX H9 H8 H7 H6 H5 H4 H3 H2 HA";

class SpiderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = ShippedGame("spider_4suits.txt");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a game of
        // another class.
        ASSERT_NE(dynamic_cast<SolGame_spider*>(game.get()), nullptr);
        ClearTable(*game);
    }

    // Pile ids of the queued records' targets, in order.
    std::vector<int> QueuedTargets() const {
        std::vector<int> targets;
        for (const Move& m : game->QueuedMoves())
            targets.push_back(m.toStack->id);
        return targets;
    }

    std::unique_ptr<SolGame> game;
};

// Uses no fixture, because SpiderTest clears the table and the dealt cards would be gone.
TEST(SpiderDeal, DealsTheTableauAndKeepsFiftyInTheStock) {
    auto game = ShippedGame("spider_4suits.txt");
    EXPECT_EQ(game->StackAt(stock)->Count(), 50);
    EXPECT_TRUE(game->QueuedMoves().empty());
}

TEST_F(SpiderTest, OnlyACompleteOpenRunLeavesTheTableau) {
    struct Case {
        std::string_view closed; // face down, under the open cards
        std::string_view open;
        bool cleared;
        std::string_view left;
    };
    // The refused rows each break one condition: the Ace is missing, the King is face down, a
    // Heart sits among the Spades, or the Ace and Two are swapped. In those rows `left` is not
    // read.
    const Case cases[] = {
        {"", spadesRun, true, ""},
        {"", "H5 SK SQ SJ SX S9 S8 S7 S6 S5 S4 S3 S2 SA", true, "H5"},
        {"D3", spadesRun, true, "D3"},
        {"", "SK SQ SJ SX S9 S8 S7 S6 S5 S4 S3 S2", false, ""},
        {"SK", "SQ SJ SX S9 S8 S7 S6 S5 S4 S3 S2 SA", false, ""},
        {"", "SK SQ SJ SX S9 S8 S7 H6 S5 S4 S3 S2 SA", false, ""},
        {"", "SK SQ SJ SX S9 S8 S7 S6 S5 S4 S3 SA S2", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.closed) + " / " + std::string(c.open));
        ClearTable(*game);
        SolStack* pile = game->StackAt(firstTableau + 2);
        Lay(*game, pile->id, c.closed, false);
        Stack open(c.open);
        // Lay replaces what a pile holds, so the open cards are added on top here; a second Lay
        // would drop the closed ones.
        pile->AddStack(open);
        const int count = pile->Count();
        game->OnUpdate();
        if (!c.cleared) {
            EXPECT_TRUE(game->QueuedMoves().empty());
            continue;
        }
        ASSERT_EQ(game->QueuedMoves().size(), 1u);
        EXPECT_EQ(game->QueuedMoves()[0].fromStack, pile);
        // The run starts thirteen cards from the top: with H5 or a closed D3 below it the pile
        // holds 14 cards, so the index is 1.
        EXPECT_EQ(game->QueuedMoves()[0].cardIndex, count - 13);
        EXPECT_EQ(game->QueuedMoves()[0].toStack, game->StackAt(firstFoundation));
        Settle(*game);
        EXPECT_EQ(game->StackAt(firstFoundation)->Count(), 13);
        EXPECT_EQ(pile->Print(), c.left);
    }
}

TEST_F(SpiderTest, RunGoesToTheFirstEmptyFoundation) {
    Lay(*game, firstFoundation, heartsRun);
    Lay(*game, firstFoundation + 1, heartsRun);
    Lay(*game, firstTableau + 5, spadesRun);
    game->OnUpdate();
    EXPECT_EQ(QueuedTargets(), std::vector<int>{firstFoundation + 2});
}

TEST_F(SpiderTest, WithEveryFoundationTakenTheRunStays) {
    for (int f = firstFoundation; f < firstFoundation + 8; ++f)
        Lay(*game, f, heartsRun);
    Lay(*game, firstTableau, spadesRun);
    game->OnUpdate();
    EXPECT_TRUE(game->QueuedMoves().empty());
}

TEST_F(SpiderTest, TwoRunsInOnePassGoToTwoFoundations) {
    Lay(*game, firstTableau, spadesRun);
    Lay(*game, firstTableau + 3, heartsRun);
    game->OnUpdate();
    // The hook runs again after every played record while the other one still waits.
    game->OnUpdate();
    // Nothing has been played yet, so both foundations are still empty. The second run must skip
    // the one already promised to the first, and the second pass must add no records.
    EXPECT_EQ(QueuedTargets(), (std::vector<int>{firstFoundation, firstFoundation + 1}));
    Settle(*game);
    EXPECT_EQ(Cards(*game, firstFoundation), spadesRun);
    EXPECT_EQ(Cards(*game, firstFoundation + 1), heartsRun);
    EXPECT_EQ(game->Moves(), 2);
}

TEST_F(SpiderTest, OneEmptyFoundationTakesOneOfTwoRuns) {
    for (int f = firstFoundation; f < firstFoundation + 7; ++f)
        Lay(*game, f, heartsRun);
    Lay(*game, firstTableau, spadesRun);
    Lay(*game, firstTableau + 1, heartsRun);
    game->OnUpdate();
    // Foundations 1 to 7 are full, so only pile 8 is left; the run on the lower-numbered tableau
    // gets it.
    EXPECT_EQ(QueuedTargets(), std::vector<int>{firstFoundation + 7});
    Settle(*game);
    EXPECT_EQ(game->StackAt(firstFoundation + 7)->Count(), 13);
    EXPECT_EQ(game->StackAt(firstTableau + 1)->Count(), 13);
    EXPECT_EQ(game->Moves(), 1);
}

TEST_F(SpiderTest, CompletedRunCountsOnceAndUndoesInOneStep) {
    Lay(*game, firstTableau, "SK SQ SJ SX S9 S8 S7 S6 S5 S4 S3 S2");
    Lay(*game, firstTableau + 1, "D9 SA");
    SolStack* from = game->StackAt(firstTableau + 1);
    SolStack* to = game->StackAt(firstTableau);
    ASSERT_TRUE(game->CanMove(from, 1));
    Stack ace = from->CardsAt(1);
    ASSERT_TRUE(game->CanBuild(to, ace, from));
    game->MoveAndBuild(from, 1, to);
    EXPECT_EQ(game->Moves(), 1);
    // Taken after the Ace has landed but before Settle moves the run, so one Undo must lead back
    // exactly here: the run returns to its tableau, and the Ace stays on it.
    const History::State completed = game->history.Encode();

    Settle(*game);
    EXPECT_EQ(Cards(*game, firstFoundation), spadesRun);
    EXPECT_EQ(game->StackAt(firstTableau)->Count(), 0);
    EXPECT_EQ(game->Moves(), 2);

    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->history.Encode(), completed);
    EXPECT_EQ(Cards(*game, firstTableau + 1), "D9");
    EXPECT_EQ(game->StackAt(firstFoundation)->Count(), 0);
}

TEST(SpiderWalk, RandomPlayKeepsEveryCardOnce) {
    // One suit: runs complete often enough for the clean-up to take part.
    auto foundationsWhole = [](const SolGame& g, const std::string& where) {
        // A run moves as one block of thirteen, so any other count means that it was split or
        // mixed with other cards.
        for (Foundation* f : g.FindStacks<Foundation>())
            ASSERT_TRUE(f->Count() == 0 || f->Count() == 13)
                << where << ": foundation " << f->id << " holds " << f->Count();
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto game = ShippedGame("spider_1suit.txt", static_cast<int32_t>(seed) * 31);
        PlayOrder order = seed % 2 ? PlayOrder::Protocol : PlayOrder::Table;
        PlayAndCheck(*game, {seed, 600, order, foundationsWhole});
        // A fatal assertion leaves only the function it stands in, so without this check the loop
        // would go on to the next seed.
        if (HasFatalFailure()) return;
    }
}

} // namespace
