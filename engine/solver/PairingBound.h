#pragma once

#include "PairingCells.h"
#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SolitaireEngine {

// For a pairing game whose cells must all be emptied by pairs making 13 (see pairingKin): every
// card left in a cell needs a partner of its own, one that is not a cell it covers or that covers
// it, and a card of the stock or waste pairs only with a cell card.
class PairingBound {
public:
    // `capBytes` bounds the answers kept for the cells alone.
    PairingBound(const SolverRules& rules, std::size_t capBytes)
        : rules(rules), cells(rules, capBytes) {}

    bool Applies() const { return !rules.pairingKin.empty(); }
    // True only when no play from `p` can empty the cells: a rank's cell cards cannot each be
    // given a partner of their own, or the cells cannot be emptied even with every stock card
    // at hand (see PairingCells).
    bool Lost(const SolverPosition& p) const;
    // A move among `moves` that some winning play makes, so that it may be played alone: a cell
    // card whose one partner left lies open beside it. Null when there is none.
    const SolverMove* Forced(const SolverPosition& p, const std::vector<SolverMove>& moves) const;
    std::size_t Bytes() const { return cells.Bytes(); }
    // What the answers may come to, set aside from the search's share.
    std::size_t CapBytes() const { return cells.Applies() ? cells.CapBytes() : 0; }

private:
    struct Census {
        // Per rank, the cells holding one, by pile bit, and the cards of it elsewhere.
        uint64_t cells[14] = {};
        int elsewhere[14] = {};
    };
    // False when a cell holds a pair not yet discarded: the census would read it wrongly.
    bool _count(const SolverPosition& p, Census& into) const;
    int _partners(const Census& c, int cell, int rank) const;

    const SolverRules& rules;
    PairingCells cells;
};

} // namespace SolitaireEngine
