#pragma once

#include "../cards/Stack.h"
#include "Move.h"

#include <vector>

namespace SolitaireEngine {

class SolGame;
class SolStack;

// Lists the moves the player could make next, asking the game's own legality tests. It looks no
// further ahead than one move.
class Solver {
public:
    SolGame* game = nullptr;
    std::vector<Move> moves;

    explicit Solver(SolGame* g) : game(g) {}

    // Moves to foundations first, then moves between tableau piles; each group by source pile,
    // then by card position from the bottom up.
    std::vector<Move>& FindMoves();

private:
    template <class T> T* CanBuildAt(SolStack* from, int index, const std::vector<T*>& to);
    void Print() const;

    // The run handed to each legality test; its buffer is kept from test to test, since a scan
    // makes one copy per card and candidate pile.
    Stack run;
};

} // namespace SolitaireEngine
