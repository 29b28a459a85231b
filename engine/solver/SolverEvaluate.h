/*
 * Decides whether a run of cards, listed from the bottom up, satisfies a compiled rule set.
 * Evaluate holds the pairwise checks on direction, colour, suit and rank, and the first broken one
 * rejects the run. EvaluateBuild and EvaluateStart wrap it with what depends on the target: how
 * many cards it may hold, which total a pair must make, which rank may start it. Nothing is stored
 * between calls.
 */
#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

// The rule tests of the engine's rule sets, on compact cards: the same checks in the same order.

namespace SolitaireEngine::SolverEvaluate {

namespace C = SolverCard;

// Compares each card with the one below it, skipping the comparison after a card whose value is
// 0, exactly as the engine's stack tests do.
template <class Value, class Pass>
inline bool PairsHold(const uint8_t* cards, int n, Value value, Pass pass) {
    // Starting at 0 leaves the first card uncompared, so runs of no card or one card hold.
    int previous = 0;
    for (int i = 0; i < n; ++i) {
        int current = value(cards[i]);
        if (previous != 0 && !pass(previous, current)) return false;
        previous = current;
    }
    return true;
}

inline bool Evaluate(const CompiledRuleset& r, const uint8_t* s, int n,
                     bool skipDirection = false) {
    if (r.allowNone) return false;
    if (!skipDirection) {
        // Each pair is judged alone, so a run may turn: 5, 6, 5 passes.
        if (r.ascendingOrDescending || (r.ascending && r.descending)) {
            if (!PairsHold(s, n, C::Rank, [](int p, int c) { return c == p + 1 || c == p - 1; }))
                return false;
        } else if (r.ascending) {
            if (!PairsHold(s, n, C::Rank, [](int p, int c) { return c == p + 1; })) return false;
        } else if (r.descending) {
            if (!PairsHold(s, n, C::Rank, [](int p, int c) { return c == p - 1; })) return false;
        }
    }
    if (r.alternateColor && !PairsHold(s, n, C::Color, [](int p, int c) { return c != p; }))
        return false;
    if (r.sameColor && !PairsHold(s, n, C::Color, [](int p, int c) { return c == p; }))
        return false;
    if (r.sameSuit && !PairsHold(s, n, C::Suit, [](int p, int c) { return c == p; })) return false;
    if (r.sameRank && !PairsHold(s, n, C::Rank, [](int p, int c) { return c == p; })) return false;
    return true;
}

// `s` is the top card of the pile built on, then the arriving cards; `buildOn` counts the pile.
inline bool EvaluateBuild(const CompiledRuleset& r, const uint8_t* s, int n, int buildOn) {
    if (r.singleCardOnly && buildOn >= 1) return false;
    // s[0] is already counted in buildOn, hence n - 1: three cards in `s` onto a pile of 3 make 5.
    if (r.maxCards != -1 && n - 1 + buildOn > r.maxCards) return false;
    if (r.totalValue != -1) {
        if (n != 2) return false;
        if (C::Rank(s[0]) + C::Rank(s[1]) != r.totalValue) return false;
    }
    bool skip = false;
    if (r.wrapKingAce || r.startBaseCard) {
        if (n >= 2) {
            int first = C::Rank(s[0]);
            int second = C::Rank(s[1]);
            bool bothWays = r.ascending && r.descending;
            if (r.ascending && first == 13) {
                if (second == 1)
                    skip = true;
                else if (!bothWays)
                    return false;
            }
            if (r.descending && first == 1) {
                if (second == 13)
                    skip = true;
                else if (!bothWays)
                    return false;
            }
        }
        // Only the joining pair is judged here; otherwise `skip` would lift the direction check
        // from later pairs too.
        if (n > 2) n = 2;
    }
    if (r.firstCardOnly && n > 2) n = 2;
    return Evaluate(r, s, n, skip);
}

inline bool EvaluateStart(const CompiledRuleset& r, const uint8_t* s, int n, int baseRank) {
    // A single card has no pairs, so with firstCardOnly just allowNone can fail here; maxCards
    // below still counts all n.
    if (!Evaluate(r, s, r.firstCardOnly && n > 1 ? 1 : n)) return false;
    if (r.maxCards != -1 && n > r.maxCards) return false;
    // With no cards the rank is 0, which fails startKing and startAce. A baseRank of 0 accepts any
    // bottom card.
    int bottom = n > 0 ? C::Rank(s[0]) : 0;
    if (r.startKing && bottom != 13) return false;
    if (r.startAce && bottom != 1) return false;
    if (r.startBaseCard && baseRank != 0 && bottom != baseRank) return false;
    return true;
}

} // namespace SolitaireEngine::SolverEvaluate
