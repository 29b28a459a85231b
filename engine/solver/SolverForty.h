#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstdint>

namespace SolitaireEngine {

// The search's judgement of a position in games played with two decks onto eight foundations
// that build up in suit from the ace, with columns that build down (the forty thieves family and
// its kin): cards home first, then empty columns, then cards lying on their successors, and the
// cards that go home next not buried under others in a column or the waste.
class SolverForty {
public:
    // Whether the compiled rules have that shape.
    static bool Fits(const SolverRules& rules);

    explicit SolverForty(const SolverRules& rules);
    int32_t Score(const SolverPosition& p) const;
    // A card moved off one twin of its parent onto the other uncovers what lay beneath: the
    // quick pass keeps such moves where cards move one at a time.
    bool KeepsRelocation(const SolverMove& m) const;

private:
    const SolverRules& rules;
};

} // namespace SolitaireEngine
