#include "SolverFreecellScore.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

} // namespace

int32_t FreecellScore::operator()(const SolverRules& rules, const SolverPosition& p) const {
    // The foundations' tops, to tell the cards they take next.
    int foundations[SolverPosition::maxPiles];
    int nFoundations = 0;
    int32_t score = 0;
    for (int i = 0; i < p.piles; ++i) {
        if (rules.piles[i].kind != K::Foundation) continue;
        score += foundationCard * p.Count(i);
        foundations[nFoundations++] = i;
    }
    auto wanted = [&](uint8_t c) {
        for (int k = 0; k < nFoundations; ++k) {
            const int f = foundations[k];
            const CompiledPile& pile = rules.piles[f];
            if (p.Count(f) > 0 ? pile.MayBuild(p.Top(f), c) : pile.MayStart(c)) return true;
        }
        return false;
    };
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules.piles[i];
        const int n = p.Count(i);
        if (pile.IsCell()) {
            if (n == 0) score += emptyCell;
            continue;
        }
        if (pile.kind != K::Tableau) continue;
        if (n == 0) {
            score += emptyColumn;
            continue;
        }
        const uint8_t* c = p.Cards(i);
        int lowest = 14;
        for (int j = 0; j < n; ++j) {
            int rank = C::Rank(c[j]);
            if (rank > lowest) score -= aboveLower;
            lowest = std::min(lowest, rank);
            if (inOrder && j > 0 && pile.MayBuild(c[j - 1], c[j])) score += inOrder;
            if (buried && j < n - 1 && wanted(c[j])) score -= buried * (n - 1 - j);
        }
    }
    return score;
}

} // namespace SolitaireEngine
