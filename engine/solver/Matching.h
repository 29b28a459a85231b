#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace SolitaireEngine::Matching {

// Bipartite matching over bit masks: row k may take the columns set in `options[k]`, and
// `owner[b]` is the row that holds column b, or -1. The bounds ask how many rows can each be
// given a column of their own.

// Kuhn's augmenting path: finds `row` a column of its own, moving other rows along to columns
// they may also take. `visited` holds the columns this search already tried.
template <class Mask> bool Augment(int row, Mask& visited, const Mask* options, int8_t* owner) {
    for (Mask m = options[row] & ~visited; m != 0; m &= m - 1) {
        const int b = std::countr_zero(m);
        visited |= Mask{1} << b;
        if (owner[b] < 0 || Augment(owner[b], visited, options, owner)) {
            owner[b] = static_cast<int8_t>(row);
            return true;
        }
    }
    return false;
}

// The most of the `n` rows that can each be given a different column.
template <class Mask> int Maximum(const Mask* options, int n) {
    constexpr int columns = std::numeric_limits<Mask>::digits;
    int8_t owner[columns];
    std::fill(owner, owner + columns, int8_t{-1});
    int matched = 0;
    for (int k = 0; k < n; ++k) {
        Mask visited = 0;
        matched += Augment(k, visited, options, owner);
    }
    return matched;
}

} // namespace SolitaireEngine::Matching
