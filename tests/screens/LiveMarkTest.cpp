// The still-winnable mark: asked of the solver on its worker after every move, it turns to lost
// after a losing move, names that move, comes back after undo, and never shows the answer for a
// position the table has left.

#include "ScreenFixture.h"

#include "engine/solver/DealSolver.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "table/LiveMark.h"
#include "table/SolitaireComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Felt;
using SolitaireEngine::DealSolver;
using SolitaireEngine::SolGame;

namespace {

class LiveMarkTest : public ScreenTest {
protected:
    SolitaireComponent* OpenTable(const char* game, int32_t seed) {
        Context().launch.game = QString::fromLatin1(game);
        Context().launch.seed = seed;
        Open(SceneNames::game, 1080, 1920);
        return Find<SolitaireComponent>();
    }
    // Steps (with real time for the worker) until the mark has its answer.
    LiveMark::State Settled(SolitaireComponent* table) {
        for (int i = 0; i < 4000; ++i) {
            Step();
            if (table->liveMark.Current() != LiveMark::State::Checking) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Step(2);
        return table->liveMark.Current();
    }
    QString Shown() {
        QQuickItem* line = Widget(QStringLiteral("DealLine"));
        return line ? line->property("text").toString() : QString();
    }
    static DealSolver::Verdict Solve(const SolGame& game) {
        return DealSolver(game).Solve().verdict;
    }
};

// A move of card `index` of pile `from` onto `to`, or with `from` -2 a deal from the stock.
struct LosingMove {
    int32_t seed = 0;
    int from = -1;
    int index = 0;
    int to = -1;
};

// A winnable Black Hole deal (the solver proves its lost positions quickly) whose first
// move can lose it, tried on copies of the deal.
LosingMove FindLosingFirstMove() {
    const std::string definition =
        Platform::Resources::LoadText(QStringLiteral("games/blackhole")).toStdString();
    auto deal = [&](int32_t seed) {
        auto g = SolGame::InstantiateGame("blackhole.txt");
        g->LoadText(definition);
        g->NewGame(seed);
        return g;
    };
    auto pileIndex = [](const SolGame& game, const SolitaireEngine::SolStack* pile) {
        for (int i = 0; game.StackAt(i); ++i)
            if (game.StackAt(i) == pile) return i;
        return -1;
    };
    for (int32_t seed = 1; seed <= 30; ++seed) {
        auto start = deal(seed);
        if (DealSolver(*start).Solve().verdict != DealSolver::Verdict::Won) continue;
        auto dealt = deal(seed);
        if (dealt->ReshuffleAndDeal()) {
            dealt->PlayQueuedMoves();
            if (DealSolver(*dealt).Solve().verdict == DealSolver::Verdict::Lost) return {seed, -2};
        }
        for (const SolitaireEngine::Move& m : start->solver.FindMoves()) {
            auto copy = deal(seed);
            const int from = pileIndex(*start, m.fromStack), to = pileIndex(*start, m.toStack);
            if (!copy->PlayerMove(copy->StackAt(from), m.cardIndex, copy->StackAt(to))) continue;
            copy->PlayQueuedMoves();
            if (DealSolver(*copy).Solve().verdict == DealSolver::Verdict::Lost)
                return {seed, from, m.cardIndex, to};
        }
    }
    return {};
}

TEST_F(LiveMarkTest, ALosingMoveTurnsTheMarkAndUndoBringsItBack) {
    const LosingMove losing = FindLosingFirstMove();
    ASSERT_NE(losing.from, -1) << "no deal tried has a losing first move";
    auto* table = OpenTable("blackhole", losing.seed);
    ASSERT_TRUE(table && table->game);
    ASSERT_EQ(Settled(table), LiveMark::State::Winnable) << Shown().toStdString();
    EXPECT_TRUE(Shown().contains("Winnable")) << Shown().toStdString();
    EXPECT_FALSE(table->liveMark.Line().empty());

    if (losing.from == -2)
        ASSERT_TRUE(table->ReshuffleAndDeal());
    else
        ASSERT_TRUE(table->MoveAndBuild(table->game->StackAt(losing.from), losing.index,
                                        table->game->StackAt(losing.to)));
    Step();
    // The answer for the deal is not shown for the position after the move.
    EXPECT_NE(table->liveMark.Current(), LiveMark::State::Winnable);
    ASSERT_EQ(Settled(table), LiveMark::State::Lost);
    EXPECT_EQ(table->liveMark.LostAtMove(), 1);
    EXPECT_EQ(table->liveMark.UndosBack(), 1);
    EXPECT_TRUE(Shown().contains("No longer winnable since move 1 (undo 1)"))
        << Shown().toStdString();

    table->Undo();
    EXPECT_EQ(Settled(table), LiveMark::State::Winnable);
    EXPECT_TRUE(Shown().contains("Winnable")) << Shown().toStdString();
}

TEST_F(LiveMarkTest, OnlyTheAnswerForThePositionOnTheTableIsTaken) {
    // Two positions asked one right after the other: the first answer never arrives.
    auto* table = OpenTable("golf", 1023);
    ASSERT_TRUE(table && table->game);
    Settled(table);
    LiveMark mark;
    mark.Observe(*table->game, true);
    ASSERT_TRUE(table->ReshuffleAndDeal());
    table->game->PlayQueuedMoves();
    mark.Observe(*table->game, true);
    const std::string asked = table->game->Print();
    for (int i = 0; i < 4000 && mark.Current() == LiveMark::State::Checking; ++i) {
        mark.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const DealSolver::Verdict expected = Solve(*table->game);
    const LiveMark::State want = expected == DealSolver::Verdict::Won    ? LiveMark::State::Winnable
                                 : expected == DealSolver::Verdict::Lost ? LiveMark::State::Lost
                                                                         : LiveMark::State::Unknown;
    EXPECT_EQ(mark.Current(), want);
    EXPECT_EQ(table->game->Print(), asked);
}

TEST_F(LiveMarkTest, SwitchedOffTheTableShowsNoMarkAndAsksNothing) {
    Store().SetInt(PreferenceKeys::liveMark, 0);
    auto* table = OpenTable("golf", 1023);
    ASSERT_TRUE(table && table->game);
    Step(10);
    EXPECT_EQ(table->liveMark.Current(), LiveMark::State::Off);
    EXPECT_FALSE(Shown().contains("innable")) << Shown().toStdString();
}

} // namespace
