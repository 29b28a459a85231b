#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

namespace SolitaireEngine {

// A deal lost from the start by a card that can never leave its column: it lies above a lower
// card of its own suit, so it cannot go home first, every card it could be built on lies below
// it in the same column, it could not start an empty column, and it moves with no card below it
// (that one is face down, or the two do not move as a run). Nothing beneath it can move while it
// stays, so it stays for good, and the game is won only with every card home.
//
// For one deck whose foundations build up in suit from the ace, where cards move only between the
// columns, the foundations and a stock dealt onto its waste alone, and nothing refills.
class SolverBlocked {
public:
    static bool Fits(const SolverRules& rules, const SolverPosition& start);

    explicit SolverBlocked(const SolverRules& rules) : rules(rules) {}
    bool Lost(const SolverPosition& p) const;

private:
    bool _stuck(const SolverPosition& p, int pile, int index) const;

    const SolverRules& rules;
};

} // namespace SolitaireEngine
