#pragma once

#include "engine/game/Move.h"
#include "engine/solver/SolverPlay.h"

#include <vector>

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

// The moves the table's hint offers, in the order it shows them: the next move of the solver's
// winning line when one is known for the position; then the engine's hint list (foundation
// moves, then moves between tableau piles); then moves from the waste, reserves and cells; last
// a deal from the stock (its move goes from the stock to the first waste pile, or to the stock
// itself when the game has none). `felt-cli hints` keeps the engine's list alone.
std::vector<SolitaireEngine::Move> HintMoves(SolitaireEngine::SolGame& game,
                                             const std::vector<SolitaireEngine::SolverMove>& line);

} // namespace Felt
