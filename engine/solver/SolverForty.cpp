#include "SolverForty.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

// Per card home, per empty column, per card not on its successor, per card above one wanted
// soon, per card in the waste and per face-down card; a card is wanted soon within `reach` ranks
// of its suit's lower foundation.
constexpr int home = 100;
constexpr int empty = 40;
constexpr int unordered = 12;
constexpr int buried = 4;
constexpr int reach = 4;
constexpr int waste = 6;
constexpr int faceDown = 16;

} // namespace

bool SolverForty::Fits(const SolverRules& rules) {
    if (rules.variant != SolverRules::Variant::Plain || rules.uniqueCards) return false;
    int foundations = 0;
    int columns = 0;
    for (const CompiledPile& p : rules.piles) {
        if (p.kind == K::Foundation) {
            CompiledRuleset expected;
            expected.ascending = expected.sameSuit = expected.startAce = true;
            if (!(p.build == expected)) return false;
            ++foundations;
        } else if (p.kind == K::Tableau) {
            if (!p.build.descending || p.build.ascending || p.build.sameRank) return false;
            ++columns;
        }
    }
    return foundations == 8 && columns > 0;
}

SolverForty::SolverForty(const SolverRules& rules) : rules(rules) {}

bool SolverForty::KeepsRelocation(const SolverMove& m) const {
    return m.kind == SolverMove::Kind::Move && rules.piles[m.from].move.topCardOnly;
}

int32_t SolverForty::Score(const SolverPosition& p) const {
    // The lower of each suit's two foundations: its next cards are the ones wanted soonest.
    int high[5] = {};
    int low[5] = {};
    int homeCards = 0;
    for (int i = 0; i < p.piles; ++i) {
        if (rules.piles[i].kind != K::Foundation || p.Count(i) == 0) continue;
        int s = C::Suit(p.Cards(i)[0]);
        int h = p.Count(i);
        homeCards += h;
        if (h > high[s]) std::swap(h, high[s]);
        low[s] = std::max(low[s], h);
    }
    int32_t score = home * homeCards;
    auto wanted = [&](uint8_t c) { return C::Rank(c) <= low[C::Suit(c)] + reach; };
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules.piles[i];
        const int n = p.Count(i);
        const uint8_t* c = p.Cards(i);
        if (pile.kind == K::Tableau) {
            if (n == 0) score += empty;
            for (int j = 0; j < n; ++j) {
                if (!C::Open(c[j])) {
                    score -= faceDown;
                    continue;
                }
                if (j > 0 && !(C::Open(c[j - 1]) && pile.MayBuild(c[j - 1], c[j])))
                    score -= unordered;
                if (wanted(c[j])) score -= buried * (n - 1 - j);
            }
        } else if (i == rules.waste) {
            for (int j = 0; j < n; ++j) {
                score -= waste;
                if (wanted(c[j])) score -= buried * (n - 1 - j);
            }
        }
    }
    return score;
}

} // namespace SolitaireEngine
