#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

namespace SolitaireEngine {

// A deal lost from the start by cards that can never leave their columns. Such a card could not
// start an empty column and moves with no card below it (that one is face down, or the two do
// not move as a run), so nothing beneath it can move while it stays. Take a set of them where
// each has a lower card of its own suit beneath one of the set, so it cannot go home first, and
// every card it could be built on beneath one of the set too: none of them can move before
// another has, so none ever moves, and the game is won only with every card home. The simplest:
// one card above a lower one of its suit and both cards it could go on, in its own column.
//
// For one deck whose foundations build up in suit from the ace, where cards move only between the
// columns, the foundations and a stock dealt onto its waste alone, and nothing refills.
class SolverBlocked {
public:
    static bool Fits(const SolverRules& rules, const SolverPosition& start);

    explicit SolverBlocked(const SolverRules& rules) : rules(rules) {}
    bool Lost(const SolverPosition& p) const;

private:
    // Whether nothing below the card can move while it lies there, nor with it, and it cannot
    // start an empty column.
    bool _fixed(const SolverPosition& p, int pile, int index) const;
    // Whether a column could take `card` onto `under`.
    bool _takes(uint8_t under, uint8_t card) const;

    const SolverRules& rules;
};

} // namespace SolitaireEngine
