/*
 * Plays the first move the solver finds, or deals from the stock when that gives none. FixedUpdate
 * sets the pace and PlayOne acts.
 */
#include "table/AutoPlayer.h"

#include "engine/game/SolGame.h"
#include "table/SolitaireComponent.h"

#include <cstdio>

namespace Felt {

bool AutoPlayer::PlayOne(SolitaireEngine::SolGame& game) {
    const std::vector<SolitaireEngine::Move>& moves = game.solver.FindMoves();
    if (!moves.empty()) {
        const SolitaireEngine::Move& m = moves.front();
        if (game.PlayerMove(m.fromStack, m.cardIndex, m.toStack)) return true;
    }
    return game.ReshuffleAndDeal();
}

SolitaireComponent* AutoPlayer::_table() {
    return GetComponent<SolitaireComponent>();
}

void AutoPlayer::FixedUpdate() {
    SolitaireComponent* table = _table();
    if (!table || !table->game || table->IsBusy() || table->game->IsWon()) {
        // A busy step restarts the count, so the pause runs from when the cards came to rest.
        waited = 0;
        stuck = !table || !table->game || table->game->IsWon();
        return;
    }
    if (!started) {
        started = true;
        std::printf("start %d\n", table->game->Moves());
        // Output to a pipe is buffered, so a reader would otherwise see it late.
        std::fflush(stdout);
    }
    // With a pause of 4, three steps return and the fourth plays.
    if (++waited < pause) return;
    waited = 0;
    stuck = !PlayOne(*table->game);
    if (stuck) return;
    std::printf("move %d\n", table->game->Moves());
    std::fflush(stdout);
}

} // namespace Felt
