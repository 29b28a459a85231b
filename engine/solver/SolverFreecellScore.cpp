/*
 * Rates a position as a sum of one part per pile. The foundations go first, because they also
 * yield the set of cards wanted next, which the column parts then read to charge for buried cards.
 * Weights come from the struct's fields, and a weight of 0 switches its term off.
 */
#include "SolverFreecellScore.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

} // namespace

int32_t FreecellScore::Foundations(const SolverRules& rules, const SolverPosition& p,
                                   uint64_t wanted[2]) const {
    // Rows are merged in with OR below, so the set must start empty.
    wanted[0] = wanted[1] = 0;
    int32_t score = 0;
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules.piles[i];
        if (pile.kind != K::Foundation) continue;
        score += foundationCard * p.Count(i);
        // The cards this foundation takes next, as a set of card values: a row of its table.
        const uint64_t* row =
            p.Count(i) > 0 ? &pile.pairs[(p.Top(i) & 0x7Fu) << 1] : pile.starts.data();
        wanted[0] |= row[0];
        wanted[1] |= row[1];
    }
    return score;
}

int32_t FreecellScore::Pile(const SolverRules& rules, const SolverPosition& p, int i,
                            const uint64_t wanted[2]) const {
    const CompiledPile& pile = rules.piles[i];
    const int n = p.Count(i);
    if (pile.IsCell()) return n == 0 ? emptyCell : 0;
    if (pile.kind != K::Tableau) return 0;
    if (n == 0) return emptyColumn;
    int32_t score = 0;
    const uint8_t* c = p.Cards(i);
    // 14 lies above a king's 13, so the bottom card is never charged.
    int lowest = 14;
    for (int j = 0; j < n; ++j) {
        int rank = C::Rank(c[j]);
        // Ranks 5, 9, 3, 4 are charged twice, for the 9 and the 4.
        if (rank > lowest) score -= aboveLower;
        lowest = std::min(lowest, rank);
        if (inOrder && j > 0 && pile.MayBuild(c[j - 1], c[j])) score += inOrder;
        // Bit 6 of the card value picks the word, the low six bits the place in it: value 70 is
        // bit 6 of word 1.
        if (buried && j < n - 1 && (wanted[(c[j] & 0x7F) >> 6] >> (c[j] & 63) & 1))
            score -= buried * (n - 1 - j);
    }
    return score;
}

int32_t FreecellScore::operator()(const SolverRules& rules, const SolverPosition& p) const {
    uint64_t wanted[2];
    int32_t score = Foundations(rules, p, wanted);
    for (int i = 0; i < p.piles; ++i)
        score += Pile(rules, p, i, wanted);
    return score;
}

} // namespace SolitaireEngine
