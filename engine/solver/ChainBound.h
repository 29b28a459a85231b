#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace SolitaireEngine {

// For games where every table card leaves for the one foundation, which never gives a card back,
// and the stock is dealt onto it one card at a time: each card played from the table lands on
// the card played just before it, and no card lies under two. A position in which the table's
// cards cannot each be given a card of their own to land on (one that can still be there, at a
// rank the foundation takes it on) is lost.
class ChainBound {
public:
    explicit ChainBound(const SolverRules& rules);

    bool Applies() const { return applies; }
    // True only when no play from `p` can clear the table.
    bool Lost(const SolverPosition& p) const;

private:
    bool applies = false;
    int foundation = -1;
    int talon = -1;
    // Per rank, the ranks a card of it may land on.
    std::array<uint16_t, 16> landsOn{};
    // Per pile, the piles it lies on that wait for it to empty before they may move.
    std::vector<uint64_t> covers;
    // Per pile, the piles lying on it that it waits for.
    std::vector<uint64_t> coveredBy;
    // The table's piles, each after the piles beneath it.
    std::vector<int> order;
};

} // namespace SolitaireEngine
