#pragma once

#include "SolverPlay.h"

#include <vector>

namespace SolitaireEngine {

class SolGame;

// Plays solver moves on a live game as the player makes them, each followed by its queued steps.
class SolverReplay {
public:
    // The player's move or deal; false when the game refuses it.
    static bool PlayMove(SolGame& game, const SolverMove& m);
    // Plays the queued steps to their end.
    static void Settle(SolGame& game);
    // Plays the whole line; true when the game accepted every move and is won at the end.
    // `refusedAt` gets the position of the first refused move, or -1.
    static bool PlayLine(SolGame& game, const std::vector<SolverMove>& line,
                         int* refusedAt = nullptr);
};

} // namespace SolitaireEngine
