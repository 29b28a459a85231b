/*
 * Drives a live game through solver moves, letting queued steps finish before the first move and
 * after each one, so that the next move meets settled piles.
 */
#include "SolverReplay.h"

#include "../game/SolGame.h"

namespace SolitaireEngine {

bool SolverReplay::PlayMove(SolGame& game, const SolverMove& m) {
    if (m.kind == SolverMove::Kind::Deal) return game.ReshuffleAndDeal();
    return game.PlayerMove(game.StackAt(m.from), m.index, game.StackAt(m.to));
}

void SolverReplay::Settle(SolGame& game) {
    game.PlayQueuedMoves();
}

bool SolverReplay::PlayLine(SolGame& game, const std::vector<SolverMove>& line, int* refusedAt) {
    if (refusedAt) *refusedAt = -1;
    Settle(game);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!PlayMove(game, line[i])) {
            if (refusedAt) *refusedAt = static_cast<int>(i);
            return false;
        }
        Settle(game);
    }
    // Reached with every move accepted; a line that stops short still gives false.
    return game.IsWon();
}

} // namespace SolitaireEngine
