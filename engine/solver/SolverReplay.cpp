#include "SolverReplay.h"

#include "../game/SolGame.h"

namespace SolitaireEngine {

bool SolverReplay::PlayMove(SolGame& game, const SolverMove& m) {
    if (m.kind == SolverMove::Kind::Deal) return game.ReshuffleAndDeal();
    SolStack* from = game.StackAt(m.from);
    SolStack* to = game.StackAt(m.to);
    if (!from || !to || from == to || m.index >= from->Count()) return false;
    if (!game.CanMove(from, m.index)) return false;
    Stack run = from->CardsAt(m.index);
    if (game.CanBuild(to, run, from)) return game.MoveAndBuild(from, m.index, to);
    Stack again = from->CardsAt(m.index);
    if (!game.CanBuildWithFreecells(to, again, from)) return false;
    // The free cell game queues the carried steps and answers false even when it did.
    game.MoveAndBuildWithFreecells(from, m.index, to);
    return !game.QueuedMoves().empty();
}

void SolverReplay::Settle(SolGame& game) {
    constexpr int maxSteps = 100000;
    for (int played = 0; played < maxSteps && game.HasQueuedMoves(); ++played) {
    }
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
    return game.IsWon();
}

} // namespace SolitaireEngine
