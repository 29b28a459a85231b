#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstdint>

namespace SolitaireEngine {

// How promising a position of a free cell game looks to the best-first search: cards out, room
// to move runs, cards in order, and how deep the cards the foundations want next lie buried.
struct FreecellScore {
    int32_t foundationCard = 64;
    int32_t emptyCell = 12;
    int32_t emptyColumn = 12;
    // Per card that lies on a card the column would take it on.
    int32_t inOrder = 0;
    // Per card above one that a foundation takes next.
    int32_t buried = 0;
    // Per card above a lower one in its column: that one must leave first.
    int32_t aboveLower = 6;
    // Per move from the deal, so that a long detour loses to a short way to the same score.
    int32_t depth = 0;

    int32_t operator()(const SolverRules& rules, const SolverPosition& p) const;
    // The score is the foundations' part plus a part per other pile that reads only that pile
    // and the cards the foundations take next (`wanted`, a set of card values), so a move that
    // leaves the foundations alone changes only its two piles' parts.
    int32_t Foundations(const SolverRules& rules, const SolverPosition& p,
                        uint64_t wanted[2]) const;
    int32_t Pile(const SolverRules& rules, const SolverPosition& p, int pile,
                 const uint64_t wanted[2]) const;
};

} // namespace SolitaireEngine
