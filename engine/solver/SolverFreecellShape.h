#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

#include <array>
#include <cstdint>

namespace SolitaireEngine {

// The common free cell layout, read from the compiled rules: free cells that hold one card,
// foundations built up in suit from the ace, columns that all build down by one in alternate
// colours or in suit (empty ones taking any card, or kings only), every card once, nothing
// dealt, refilled or turned. There the engine's run carrier can take a built run between
// columns exactly when it is no longer than a closed count of the empty places, so moves and
// their results need no plan card by card.
struct FreecellShape {
    bool fits = false;
    // Empty columns take only a king: a carried run can rest on none of them on the way.
    bool kingsOnly = false;
    // Pile bits of the free cells, the columns and the foundations.
    uint64_t cells = 0;
    uint64_t columns = 0;
    uint64_t foundations = 0;
    // Per card value, the values a column's top card (and a foundation's) may have to take it:
    // noValue where there are fewer.
    static constexpr uint8_t noValue = 0xFF;
    std::array<std::array<uint8_t, 2>, 128> onColumn{};
    std::array<uint8_t, 128> onFoundation{};
    // Per card value, whether an empty column (an empty foundation) takes it.
    std::array<bool, 128> startsColumn{};
    std::array<bool, 128> startsFoundation{};

    static FreecellShape Of(const SolverRules& rules);

    bool IsColumn(int pile) const { return columns >> pile & 1; }
    bool IsCell(int pile) const { return cells >> pile & 1; }
    bool IsFoundation(int pile) const { return foundations >> pile & 1; }
    // Whether a position has a face-down card, which these moves do not expect.
    static bool AnyFaceDown(const SolverPosition& p);
};

} // namespace SolitaireEngine
