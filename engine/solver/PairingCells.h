#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SolitaireEngine {

// A pairing game with the stock and waste taken as a heap whose cards may be drawn at any time:
// only which cells still hold their card and how many stock cards of each rank are left. Every
// play of the game is a play of this one, so a position lost here is lost; with a stock that may
// be gone through without end, it is exactly the game (every stock card comes round to the top
// of the waste, and a king in the stock only leaves when dealt).
class PairingCells {
public:
    PairingCells(const SolverRules& rules, std::size_t capBytes);

    bool Applies() const { return applies; }
    // True when no play of the cells empties them; false too when the answer would take more
    // positions than the memory allows.
    bool Lost(const SolverPosition& p) const;
    std::size_t Bytes() const { return keys.capacity() * sizeof(uint64_t) + answers.capacity(); }
    std::size_t CapBytes() const { return capBytes; }

private:
    enum Answer : uint8_t { None, Won, Dead, Open };

    // False when the position's cells do not hold the cards this deal put there.
    bool _read(const SolverPosition& p, uint32_t& present, uint64_t& stock) const;
    Answer _solve(uint32_t present, uint64_t stock) const;
    uint32_t _free(uint32_t present) const;
    bool _short(uint32_t present, uint64_t stock) const;
    static int _count(uint64_t stock, int rank) { return (stock >> (3 * (rank - 1))) & 7; }

    Answer _find(uint64_t key) const;
    void _store(uint64_t key, Answer a) const;

    const SolverRules& rules;
    bool applies = false;
    std::size_t capBytes;
    // Cell number by pile, and per cell its pile, the cells lying on it and its kin.
    std::vector<int> cellOf;
    std::vector<int> pileOf;
    std::vector<uint32_t> coveredBy;
    std::vector<uint32_t> kin;
    // The waste the stock is dealt onto one card at a time, when the passes are counted.
    int lastPassWaste = -1;
    // The deal's card in each cell, by rank, learnt from the positions asked about.
    mutable std::vector<int> rank;
    mutable uint32_t ofRank[14] = {};
    // Answers by position, open addressing; no answer is ever dropped.
    mutable std::vector<uint64_t> keys;
    mutable std::vector<uint8_t> answers;
    mutable std::size_t used = 0;
    mutable bool full = false;
};

} // namespace SolitaireEngine
