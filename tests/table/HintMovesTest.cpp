// The table's hint list: the solver's next move first when its line is known, then the engine's
// list, then moves from the waste and the cells, and a deal from the stock last.

#include "Fixture.h"

#include "engine/game/SolGame.h"
#include "engine/rules/SolStack.h"
#include "engine/solver/DealSolver.h"
#include "platform/Resources.h"
#include "table/HintMoves.h"

#include <gtest/gtest.h>

using namespace Felt;
using SolitaireEngine::Move;
using SolitaireEngine::SolGame;

namespace {

// Deals real games from fixed seeds and compares the hint list with what the engine reports for
// the same position. Where a test needs a particular position, it searches seeds 1 to 20, stops at
// the first that fits and then demands that one was found, so it cannot pass without having
// checked anything. An empty solver line stands for a game whose solution is not known; the last
// test passes a real line instead.
class HintMovesTest : public FrontendTest {
protected:
    // The game is created under its file name with the ending, but its text is looked up in the
    // resources without it. The text has to be loaded before NewGame, which deals by it.
    static std::unique_ptr<SolGame> Deal(const char* game, int32_t seed) {
        auto g = SolGame::InstantiateGame(std::string(game) + ".txt");
        g->LoadText(Platform::Resources::LoadText(QStringLiteral("games/") + game).toStdString());
        g->NewGame(seed);
        return g;
    }
    // PileAs gives null for a pile of another kind, so this is true only for a move that starts on
    // a T.
    template <class T> static bool From(const Move& m) {
        return SolitaireEngine::PileAs<T>(m.fromStack) != nullptr;
    }
};

TEST_F(HintMovesTest, KlondikeSuggestsTheWasteCardAndLastTheStock) {
    const std::vector<SolitaireEngine::SolverMove> none;
    bool sawWaste = false;
    for (int32_t seed = 1; seed <= 20 && !sawWaste; ++seed) {
        auto game = Deal("klondike", seed);
        // CanDeal is asked before each round because a deal can be expected at the end of the list
        // only while the stock can still deal.
        for (int deals = 0; deals < 24 && !sawWaste && game->CanDeal(); ++deals) {
            std::vector<Move> moves = HintMoves(*game, none);
            ASSERT_FALSE(moves.empty());
            EXPECT_EQ(moves.back().moveType, Move::MoveType::Deal) << "the stock comes last";
            for (const Move& m : moves) {
                if (!From<SolitaireEngine::Waste>(m)) continue;
                sawWaste = true;
                // Just the top card of the waste may be offered: with three cards there, that is
                // index 2.
                EXPECT_EQ(m.cardIndex, m.fromStack->Count() - 1);
                EXPECT_TRUE(game->CanPlayerMove(m.fromStack, m.cardIndex, m.toStack));
            }
            // The engine's own list never names the waste.
            for (const Move& m : game->solver.FindMoves())
                EXPECT_FALSE(From<SolitaireEngine::Waste>(m));
            game->ReshuffleAndDeal();
            // Plays what the deal has queued, so the next round asks for hints on a finished
            // position.
            game->PlayQueuedMoves();
        }
    }
    EXPECT_TRUE(sawWaste);
}

TEST_F(HintMovesTest, FreeCellSuggestsTheCardInAFreeCell) {
    const std::vector<SolitaireEngine::SolverMove> none;
    // A tableau card that another column takes is parked in a free cell instead: the hint then
    // offers it from the cell.
    bool checked = false;
    for (int32_t seed = 1; seed <= 20 && !checked; ++seed) {
        auto game = Deal("freecell", seed);
        auto cells = game->FindStacks<SolitaireEngine::Freecell>();
        ASSERT_FALSE(cells.empty());
        for (const Move& m : game->solver.FindMoves()) {
            // Looks for a move of a single top card onto a column, since one cell cannot take a
            // longer run.
            if (!SolitaireEngine::PileAs<SolitaireEngine::Tableau>(m.toStack) ||
                m.cardIndex != m.fromStack->Count() - 1)
                continue;
            // Parking the card leaves this column as it was, so the same card must still fit on it
            // when it comes from the cell.
            SolitaireEngine::SolStack* target = m.toStack;
            ASSERT_TRUE(game->PlayerMove(m.fromStack, m.cardIndex, cells[0]));
            game->PlayQueuedMoves();
            std::vector<Move> moves = HintMoves(*game, none);
            bool fromCell = false;
            for (const Move& h : moves)
                fromCell |= h.fromStack == cells[0] && h.toStack == target;
            EXPECT_TRUE(fromCell) << "seed " << seed;
            checked = true;
            // The list was made before the card was parked and no longer matches the position, so
            // the rest of it is not tried.
            break;
        }
    }
    EXPECT_TRUE(checked);
}

TEST_F(HintMovesTest, TheSolversNextMoveComesFirst) {
    for (const char* name : {"freecell", "klondike"}) {
        auto game = Deal(name, 3);
        SolitaireEngine::DealSolver::Result solved = SolitaireEngine::DealSolver(*game).Solve();
        ASSERT_EQ(solved.verdict, SolitaireEngine::DealSolver::Verdict::Won) << name;
        std::vector<Move> moves = HintMoves(*game, solved.line);
        ASSERT_FALSE(moves.empty());
        const SolitaireEngine::SolverMove& next = solved.line.front();
        // The solver names piles by number and a hint by pointer, so StackAt is needed to compare
        // them. For a deal the type alone is compared.
        if (next.kind == SolitaireEngine::SolverMove::Kind::Deal) {
            EXPECT_EQ(moves.front().moveType, Move::MoveType::Deal) << name;
        } else {
            EXPECT_EQ(moves.front().fromStack, game->StackAt(next.from)) << name;
            EXPECT_EQ(moves.front().cardIndex, next.index) << name;
            EXPECT_EQ(moves.front().toStack, game->StackAt(next.to)) << name;
        }
        // Every hint is a move the player can make.
        for (const Move& m : moves) {
            if (m.moveType == Move::MoveType::Move) {
                EXPECT_TRUE(game->CanPlayerMove(m.fromStack, m.cardIndex, m.toStack)) << name;
            }
        }
    }
}

} // namespace
