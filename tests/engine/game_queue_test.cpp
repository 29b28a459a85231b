// The queue of follow-up steps, the update hook (refills, base rank), auto-play and the flags read
// once.

#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

// Counts the hooks the queue runs and records the moves it performs.
class RecordingGame : public SolGame {
public:
    int updates = 0;
    int winTests = 0;
    bool refuseMoves = false;
    std::vector<std::pair<int, int>> performed;

    bool MoveAndBuild(SolStack* from, int index, SolStack* to) override {
        performed.emplace_back(from->id, to->id);
        if (refuseMoves) return false;
        return SolGame::MoveAndBuild(from, index, to);
    }
    void OnUpdate() override {
        ++updates;
        SolGame::OnUpdate();
    }
    bool CheckWin() override {
        ++winTests;
        return SolGame::CheckWin();
    }
};

std::unique_ptr<RecordingGame> DealRecording(std::string_view text) {
    QuietLog quiet;
    auto game = std::make_unique<RecordingGame>();
    game->LoadText(text);
    game->NewGame(1);
    game->updates = game->winTests = 0;
    return game;
}

// Piles 0-2 hold a face-down card under an open one; piles 3-5 are empty.
constexpr std::string_view threeSources = R"(game T
tableau 0 0
tableau 1 0
tableau 2 0
tableau 3 0
tableau 4 0
tableau 5 0
addcard 0 hearts 1 closed
addcard 0 hearts 2 open
addcard 1 spades 1 closed
addcard 1 spades 2 open
addcard 2 clubs 1 closed
addcard 2 clubs 2 open
)";

TEST(Queue, EnqueueLogsTheNewLength) {
    auto game = DealGame(threeSources);
    LogCapture log;
    Move& m = game->EnqueueMoveAndBuild(game->StackAt(0), 1, game->StackAt(3));
    EXPECT_EQ(m.moveType, Move::MoveType::Move);
    EXPECT_EQ(m.cardIndex, 1);
    game->EnqueueMoveAndBuild(game->StackAt(1), 1, game->StackAt(4));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"queue:1", "queue:2"}));
}

TEST(Queue, EmptyQueuePlaysNothingAndRunsNoHooks) {
    auto game = DealRecording(threeSources);
    game->RequiresGraphicsUpdate();
    EXPECT_FALSE(game->HasQueuedMoves());
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(game->winTests, 0);
    EXPECT_FALSE(game->RequiresGraphicsUpdate());
}

TEST(Queue, QueuedMovesPlayFirstThenTheirOpenTopSteps) {
    auto game = DealRecording(threeSources);
    for (int i = 0; i < 3; ++i)
        game->EnqueueMoveAndBuild(game->StackAt(i), 1, game->StackAt(3 + i));

    for (int i = 0; i < 3; ++i) {
        game->RequiresGraphicsUpdate();
        EXPECT_TRUE(game->HasQueuedMoves());
        EXPECT_TRUE(game->RequiresGraphicsUpdate());
        EXPECT_EQ(game->updates, i + 1);
        EXPECT_EQ(game->winTests, i + 1);
    }
    EXPECT_EQ(game->performed, (std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 5}}));
    EXPECT_EQ(game->Moves(), 3);
    // Each move played while others waited: none of them saved a state.
    EXPECT_EQ(game->history.Count(), 0);
    EXPECT_EQ(Cards(*game, 0) + "|" + Cards(*game, 1) + "|" + Cards(*game, 2), "??|??|??");

    const char* expected[] = {"HA|??|??", "HA|SA|??", "HA|SA|CA"};
    for (const char* e : expected) {
        ASSERT_EQ(game->QueuedMoves().front().moveType, Move::MoveType::OpenTop);
        EXPECT_TRUE(game->HasQueuedMoves());
        EXPECT_EQ(Cards(*game, 0) + "|" + Cards(*game, 1) + "|" + Cards(*game, 2), e);
    }
    EXPECT_FALSE(game->HasQueuedMoves());
    EXPECT_EQ(game->Moves(), 3);
    EXPECT_EQ(game->performed.size(), 3u);
}

TEST(Queue, APlayerMoveNeedsOneStepToTurnTheUncoveredCard) {
    auto game = DealGame(threeSources);
    game->MoveAndBuild(game->StackAt(0), 1, game->StackAt(3));
    EXPECT_EQ(Cards(*game, 0), "??");
    EXPECT_TRUE(game->HasQueuedMoves());
    EXPECT_EQ(Cards(*game, 0), "HA");
    EXPECT_FALSE(game->HasQueuedMoves());
}

TEST(Queue, OpenTopOfAnEmptiedPileStillRunsTheHooks) {
    auto game = DealRecording(threeSources);
    game->EnqueueMoveAndBuild(game->StackAt(4), 0, nullptr).moveType = Move::MoveType::OpenTop;
    game->EnqueueMoveAndBuild(game->StackAt(4), 0, nullptr).moveType = Move::MoveType::Deal;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(game->HasQueuedMoves());
        EXPECT_EQ(game->updates, i);
        EXPECT_EQ(game->winTests, i);
    }
    EXPECT_EQ(Cards(*game, 4), "");
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_TRUE(game->performed.empty());
}

TEST(Queue, AFailedMoveDropsTheWholeQueue) {
    auto game = DealRecording(threeSources);
    std::string before = game->Print();
    game->EnqueueMoveAndBuild(game->StackAt(0), 1, game->StackAt(3));
    game->EnqueueMoveAndBuild(game->StackAt(1), 1, game->StackAt(4));
    game->refuseMoves = true;
    game->RequiresGraphicsUpdate();
    EXPECT_FALSE(game->HasQueuedMoves());
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(game->winTests, 0);
    EXPECT_FALSE(game->RequiresGraphicsUpdate());
    EXPECT_EQ(game->Print(), before);
    EXPECT_EQ(game->performed.size(), 1u);
}

// Pile 0 refills from pile 1 (empty) and then pile 2; pile 3 refills from empty piles only.
constexpr std::string_view refillGame = R"(game T
tableau 0 0 autofill
tableau 1 0
tableau 2 0
tableau 3 0 autofill
tableau 4 0
attach 1 to 0
attach 2 to 0
attach 4 to 3
attach 1 to 3
addcard 2 hearts 1 closed
addcard 2 hearts 2 open
addcard 2 hearts 3 open
)";

// The table as the definition deals it, with the update hook run on it but nothing it queued
// played yet (a deal plays its own records before it returns).
std::unique_ptr<SolGame> DealBeforeRefills(std::string_view text) {
    std::string plain(text);
    for (std::size_t at; (at = plain.find(" autofill")) != std::string::npos;)
        plain.erase(at, std::string_view(" autofill").size());
    History::State dealt = DealGame(plain)->history.Encode();
    auto game = DealGame(text);
    QuietLog quiet;
    EXPECT_TRUE(game->history.Apply(dealt));
    game->OnUpdate();
    return game;
}

TEST(Refill, TakesTheTopCardOfTheFirstAttachedPileThatHoldsCards) {
    auto game = DealBeforeRefills(refillGame);
    ASSERT_EQ(game->QueuedMoves().size(), 1u);
    const Move& refill = game->QueuedMoves().front();
    EXPECT_EQ(refill.moveType, Move::MoveType::Move);
    EXPECT_EQ(refill.fromStack, game->StackAt(2));
    EXPECT_EQ(refill.cardIndex, 2);
    EXPECT_EQ(refill.toStack, game->StackAt(0));

    EXPECT_TRUE(game->HasQueuedMoves());
    EXPECT_EQ(Cards(*game, 0), "H3");
    EXPECT_EQ(Cards(*game, 2), "?? H2");
    EXPECT_EQ(Cards(*game, 3), "");
    EXPECT_EQ(game->Moves(), 1);
    // Played with nothing else waiting, the refill is an undo step of its own.
    EXPECT_EQ(game->history.Count(), 1);
    EXPECT_EQ(Settle(*game), 1); // the OpenTop step of pile 2
    EXPECT_TRUE(game->QueuedMoves().empty());

    // Emptied again, pile 0 takes the next card, and pile 3 now finds a card on pile 4.
    game->MoveAndBuild(game->StackAt(0), 0, game->StackAt(4));
    // OpenTop of pile 0 (queues both refills), the two refills, their two OpenTop steps.
    EXPECT_EQ(Settle(*game), 5);
    EXPECT_EQ(Cards(*game, 0), "H2");
    EXPECT_EQ(Cards(*game, 2), "HA");
    EXPECT_EQ(Cards(*game, 3), "H3");
    EXPECT_EQ(Cards(*game, 4), "");
}

TEST(Refill, AnEmptyPileGetsOneRefillEvenWhenTheHookRunsAgain) {
    auto game = DealBeforeRefills(refillGame);
    ASSERT_EQ(game->QueuedMoves().size(), 1u);
    game->OnUpdate();
    game->OnUpdate();
    EXPECT_EQ(game->QueuedMoves().size(), 1u);
    Settle(*game);
    EXPECT_EQ(Cards(*game, 0), "H3");
    EXPECT_EQ(Cards(*game, 2), "?? H2");
}

TEST(Refill, TwoPilesFedByOneSourceAreJudgedWhenPlayed) {
    // Both refills are queued for the source's top position; when the second is played that
    // card is gone, so it moves nothing and the next run of the hook queues a fresh one.
    auto game = DealBeforeRefills(R"(game T
tableau 0 0 autofill
tableau 1 0 autofill
tableau 2 0
attach 2 to 0
attach 2 to 1
addcard 2 hearts 1 open
addcard 2 hearts 2 open
addcard 2 hearts 3 open
)");
    ASSERT_EQ(game->QueuedMoves().size(), 2u);
    EXPECT_EQ(game->QueuedMoves()[1].cardIndex, 2);
    // Two refills, the empty one queued again, and an OpenTop step after each move.
    EXPECT_EQ(Settle(*game), 6);
    EXPECT_EQ(Cards(*game, 0), "H3");
    EXPECT_EQ(Cards(*game, 1), "H2");
    EXPECT_EQ(Cards(*game, 2), "HA");
    EXPECT_EQ(game->Moves(), 3);
}

// A pile marked "openwhenuncovered" turns its top card up once every pile attached to it is
// empty, at the deal and after every played step; a pile without the mark stays as dealt.
TEST(OpenWhenUncovered, TheTopCardTurnsUpWhenEveryAttachedPileIsEmpty) {
    auto game = DealRecording(R"(game T
tableau 0 0 openwhenuncovered
tableau 1 0
tableau 2 0
tableau 3 0 openwhenuncovered
tableau 4 0
attach 1 to 0
attach 2 to 0
attach 2 to 3
addcard 0 hearts 1 closed
addcard 0 hearts 5 closed
addcard 1 spades 1 open
addcard 2 clubs 1 open
addcard 3 diamonds 1 closed
addcard 4 diamonds 2 closed
)");
    EXPECT_EQ(Cards(*game, 0), "?? ??");
    EXPECT_EQ(Cards(*game, 3), "??");
    EXPECT_EQ(Cards(*game, 4), "??") << "not marked";
    game->MoveAndBuild(game->StackAt(2), 0, game->StackAt(4));
    Settle(*game);
    EXPECT_EQ(Cards(*game, 3), "DA") << "its only cover is gone";
    EXPECT_EQ(Cards(*game, 0), "?? ??") << "pile 1 still covers it";
    game->MoveAndBuild(game->StackAt(1), 0, game->StackAt(4));
    Settle(*game);
    EXPECT_EQ(Cards(*game, 0), "?? H5") << "only the top card turns";
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game, 0), "?? ??");
    EXPECT_EQ(Cards(*game, 1), "SA");
}

TEST(BaseRank, TheFirstCardOnAnyFoundationFixesTheStartOfAll) {
    auto game = DealGame(R"(game T
build startbasecard ascending
foundation 0 0
foundation 1 0
foundation 2 0

tableau 0 1
tableau 1 1
addcard 3 spades 7 open
addcard 4 hearts 8 open
addcard 4 hearts 7 open
)");
    auto foundations = game->FindStacks<Foundation>();
    for (Foundation* f : foundations)
        EXPECT_EQ(f->baseRank, Rank::Unknown);
    Stack eight = game->StackAt(4)->CardsAt(0, 1);
    EXPECT_TRUE(game->CanBuild(foundations[0], eight, game->StackAt(4)));

    game->MoveAndBuild(game->StackAt(3), 0, foundations[2]);
    EXPECT_EQ(foundations[0]->baseRank, Rank::Unknown); // not before the hook runs
    EXPECT_TRUE(game->HasQueuedMoves());
    for (Foundation* f : foundations)
        EXPECT_EQ(f->baseRank, Rank::Seven);

    Stack eightAgain = game->StackAt(4)->CardsAt(0, 1);
    EXPECT_FALSE(game->CanBuild(foundations[0], eightAgain, game->StackAt(4)));
    Stack seven = game->StackAt(4)->CardsAt(1);
    EXPECT_TRUE(game->CanBuild(foundations[0], seven, game->StackAt(4)));

    // Back to no card on any foundation: any rank may start again.
    game->MoveAndBuild(foundations[2], 0, game->StackAt(3));
    Settle(*game);
    for (Foundation* f : foundations)
        EXPECT_EQ(f->baseRank, Rank::Unknown);
}

TEST(BaseRank, OnlyTheFirstFoundationsRuleDecides) {
    auto game = DealGame(R"(game T
foundation 0 0
build startbasecard
foundation 1 0
addcard 1 spades 7 open
)");
    game->OnUpdate();
    EXPECT_EQ(game->StackAt<Foundation>(1)->baseRank, Rank::Unknown);
}

// Piles: 0 and 1 foundations from the Ace, 2 and 3 tableaus with an Ace on top each.
constexpr std::string_view twoAces = R"(game T
build ascending samesuit startace
foundation 0 0
foundation 1 0

tableau 0 1
tableau 1 1
tableau 2 1
addcard 2 clubs 9 closed
addcard 2 hearts 1 open
addcard 3 spades 1 open
)";

TEST(AutoPlay, OneCardPerCallFromTheFirstPileThatCanSend) {
    auto game = DealGame(twoAces);
    EXPECT_TRUE(game->AutoPlay());
    EXPECT_EQ(Cards(*game, 0), "HA");
    EXPECT_EQ(Cards(*game, 1), "");
    EXPECT_EQ(Cards(*game, 3), "SA");
    EXPECT_TRUE(game->CanAutoPlay());
    EXPECT_EQ(game->Moves(), 1);
    EXPECT_EQ(game->history.Count(), 1);

    // The uncovered Nine is still face down, so pile 2 is passed over.
    EXPECT_TRUE(game->AutoPlay());
    EXPECT_EQ(Cards(*game, 1), "SA");
    EXPECT_EQ(Cards(*game, 2), "??");
    EXPECT_FALSE(game->AutoPlay());
    Settle(*game);
    EXPECT_FALSE(game->AutoPlay());
    EXPECT_EQ(game->Moves(), 2);
}

TEST(AutoPlay, NeverFromAFoundationOrAFaceDownCard) {
    // Foundations without rules take anything, so only the source checks hold the cards back.
    auto game = DealGame(R"(game T
foundation 0 0
foundation 1 0
tableau 0 1
waste 1 1
addcard 0 hearts 5 open
addcard 2 spades 1 closed
)");
    EXPECT_FALSE(game->AutoPlay());
    EXPECT_EQ(Cards(*game, 0), "H5");
    EXPECT_EQ(Cards(*game, 1), "");
    EXPECT_EQ(game->Moves(), 0);
    // Asked directly, the face-down card does go: the check belongs to AutoPlay.
    EXPECT_TRUE(game->AutoPlayToFoundation(game->StackAt(2)));
    EXPECT_EQ(Cards(*game, 0), "H5 ??");
}

TEST(AutoPlay, NeverACardThePlayerCouldNotPickUp) {
    // Pile 1 lies under pile 2, as the peaks of TriPeaks do: face up but held by its move rule.
    auto game = DealGame(R"(game T
foundation 0 0
move emptylinks
win totalcards:0
tableau 0 1
tableau 1 1
attach 2 to 1
addcard 1 hearts 5 open
addcard 2 spades 9 open
)");
    EXPECT_TRUE(game->AutoPlay());
    EXPECT_EQ(Cards(*game, 0), "S9");
    EXPECT_EQ(Cards(*game, 1), "H5");
    Settle(*game);
    // Uncovered now, it goes.
    EXPECT_TRUE(game->AutoPlay());
    EXPECT_EQ(Cards(*game, 0), "S9 H5");
}

TEST(AutoPlay, AWonGameSendsNothing) {
    auto game = DealGame(twoAces);
    ASSERT_TRUE(game->CheckWin()); // no win rules
    EXPECT_FALSE(game->AutoPlay());
    EXPECT_FALSE(game->AutoPlayToFoundation(game->StackAt(3)));
    EXPECT_FALSE(game->OnClickCard(game->StackAt(3)));
    EXPECT_EQ(Cards(*game, 3), "SA");
    EXPECT_EQ(game->Moves(), 0);
}

TEST(AutoPlay, OnlyTheTopCardEverGoes) {
    auto game = DealGame(R"(game T
build startace
foundation 0 0
tableau 0 1
addcard 1 hearts 1 open
addcard 1 hearts 2 open
)");
    EXPECT_FALSE(game->AutoPlayToFoundation(game->StackAt(1)));
    EXPECT_FALSE(game->AutoPlayToFoundation(game->StackAt(0))); // empty
    EXPECT_EQ(Cards(*game, 1), "HA H2");
}

TEST(ReadOnceFlags, GiveTheirValueOnceAfterEachChange) {
    auto game = DealGame(twoAces);
    EXPECT_TRUE(game->RequiresGraphicsUpdate());
    EXPECT_FALSE(game->RequiresGraphicsUpdate());
    EXPECT_FALSE(game->CanAutoPlay());
    game->AutoPlay();
    EXPECT_FALSE(game->RequiresGraphicsUpdate()); // a move alone asks for no redraw
    EXPECT_TRUE(game->CanAutoPlay());
    EXPECT_FALSE(game->CanAutoPlay());
    EXPECT_TRUE(game->HasQueuedMoves());
    EXPECT_TRUE(game->RequiresGraphicsUpdate());
    EXPECT_FALSE(game->RequiresGraphicsUpdate());
}

} // namespace
