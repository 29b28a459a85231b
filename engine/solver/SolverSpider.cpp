#include "SolverSpider.h"

#include "SolverEvaluate.h"

namespace SolitaireEngine::SolverSpider {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

// Weights found by measuring wins over a few hundred deals of the two-deck games.
constexpr int32_t perPlayedCard = 60;
constexpr int32_t perEmptyColumn = 10;
constexpr int32_t perFaceDownCard = 30;
// Added to a face-down card's cost for every deal from the stock since the start: a deal
// buries what is still hidden deeper, so the search turns back to the positions before it
// rather than wander among the many after it.
constexpr int32_t perFaceDownCardPerDeal = 20;
constexpr int32_t perMovingLink = 30;
constexpr int32_t perBuiltLink = 4;
constexpr int32_t perBrokenLink = -10;
constexpr int32_t perSplitOverHidden = 25;
constexpr int32_t perOpenColumn = 20;
// A card still in the stock counts against: dealing is a step forward once the table has
// nothing better.
constexpr int32_t perStockCard = -12;

int DealsSince(const SolverRules& rules, const SolverPosition& start, const SolverPosition& p) {
    if (rules.talon < 0) return 0;
    const int columns = static_cast<int>(rules.piles[rules.talon].attachments.size());
    if (columns == 0) return 0;
    const int dealt = start.Count(rules.talon) - p.Count(rules.talon);
    return dealt > 0 ? (dealt + columns - 1) / columns : 0;
}

// The links between neighbouring face-up cards of a column: a link the move rule keeps together
// lets the run go as one; one the build rule allows only is order that may yet be rebuilt.
// Over hidden cards, every link that does not move splits the cards above them into one more
// run to carry away before they turn up.
int32_t Links(const CompiledPile& pile, const uint8_t* c, int from, int n) {
    const int32_t split = from > 0 ? perSplitOverHidden : 0;
    int32_t score = 0;
    for (int j = from + 1; j < n; ++j) {
        const uint8_t pair[2] = {c[j - 1], c[j]};
        if (!pile.MayBuild(pair[0], pair[1]) ||
            !SolverEvaluate::EvaluateBuild(pile.build, pair, 2, 1))
            score += perBrokenLink - split;
        else if (SolverEvaluate::Evaluate(pile.move, pair, 2))
            score += perMovingLink;
        else
            score += perBuiltLink - split;
    }
    return score;
}

} // namespace

int32_t Score(const SolverRules& rules, const SolverPosition& start, const SolverPosition& p) {
    const int32_t faceDownCost =
        perFaceDownCard + perFaceDownCardPerDeal * DealsSince(rules, start, p);
    int32_t score = 0;
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules.piles[i];
        const int n = p.Count(i);
        if (pile.kind == K::Foundation || pile.kind == K::Discard) {
            score += perPlayedCard * n;
        } else if (i == rules.talon) {
            score += perStockCard * n;
        } else if (pile.kind == K::Tableau && n == 0) {
            score += perEmptyColumn;
        } else if (pile.kind == K::Tableau) {
            const uint8_t* c = p.Cards(i);
            int down = 0;
            while (down < n && !C::Open(c[down]))
                ++down;
            score -= faceDownCost * down;
            if (down == 0) score += perOpenColumn;
            score += Links(pile, c, down, n);
        }
    }
    return score;
}

bool Idle(const SolverRules& rules, const SolverPosition& p, const SolverMove& m) {
    if (m.kind != SolverMove::Kind::Move || m.index == 0) return false;
    const CompiledPile& from = rules.piles[m.from];
    const CompiledPile& to = rules.piles[m.to];
    if (from.kind != K::Tableau || to.kind != K::Tableau) return false;
    const uint8_t* c = p.Cards(m.from) + m.index - 1;
    // A run moved to an empty column makes room there, and that often matters.
    if (p.Count(m.to) == 0 || !C::Open(c[0])) return false;
    if (!from.MayBuild(c[0], c[1]) || !SolverEvaluate::EvaluateBuild(from.build, c, 2, 1))
        return false;
    const uint8_t pair[2] = {p.Top(m.to), c[1]};
    return !SolverEvaluate::Evaluate(to.move, pair, 2);
}

} // namespace SolitaireEngine::SolverSpider
