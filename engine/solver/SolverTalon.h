#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverRules.h"

#include <vector>

namespace SolitaireEngine {

// A stock dealt onto one waste pile and turned over for ever, where nothing else happens while it
// is dealt: dealing only turns the stock and waste round the same sequence of cards. A deal then
// matters only for the waste card it lays open, so the search offers "deal k times, then play the
// waste's top card" as one move for every k that opens a new card, and never a deal on its own.
class SolverTalon {
public:
    explicit SolverTalon(const SolverPlay& play);

    bool Active() const { return active; }
    // Replaces the deal at the end of `moves` (where there is one) by the moves of the waste's
    // top card after each number of deals that lays a new arrangement open.
    void Expand(const SolverPosition& p, std::vector<SolverMove>& moves) const;

    bool Holds(int pile) const { return active && (pile == talon || pile == waste); }
    // The stock and the waste as one sequence in dealing order (the waste bottom first, then the
    // stock top first) into `out`, giving its length; `split` is where the waste ends, or -1
    // where dealing leads from that split to every other one of its round and back, so that
    // those positions can all reach one another and are one for the search.
    int Arrangement(const SolverPosition& p, uint8_t* out, int& split) const;

    // Whether the rules have such a stock, read from the piles' shapes and rules.
    static bool Cycles(const SolverRules& rules);

private:
    const SolverPlay& play;
    bool active = false;
    int talon = -1;
    int waste = -1;
    int dealCount = 1;
};

} // namespace SolitaireEngine
