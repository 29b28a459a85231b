#include "SolverBlocked.h"

#include "SolverEvaluate.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

} // namespace

bool SolverBlocked::Fits(const SolverRules& rules, const SolverPosition& start) {
    if (rules.variant != SolverRules::Variant::Plain || !rules.uniqueCards || start.Total() != 52)
        return false;
    int foundations = 0;
    bool allHome = true;
    for (const CompiledPile& p : rules.piles) {
        if (p.autofill) return false;
        switch (p.kind) {
        case K::Foundation: {
            CompiledRuleset expected;
            expected.ascending = expected.sameSuit = expected.startAce = true;
            if (!(p.build == expected)) return false;
            allHome = allHome && p.win.totalCards == 13;
            ++foundations;
            break;
        }
        case K::Tableau:
            break;
        case K::Waste:
            if (!p.build.allowNone || !p.attachments.empty()) return false;
            break;
        case K::Talon:
            // Dealt onto its waste alone: no column ever gets a card it did not have.
            if (!p.build.allowNone || p.attachments.size() != 1 ||
                rules.piles[p.attachments.front()].kind != K::Waste)
                return false;
            break;
        default:
            return false;
        }
    }
    return foundations == 4 && allHome;
}

bool SolverBlocked::_takes(uint8_t under, uint8_t card) const {
    for (const CompiledPile& pile : rules.piles)
        if (pile.kind == K::Tableau && pile.MayBuild(under, card)) return true;
    return false;
}

bool SolverBlocked::_fixed(const SolverPosition& p, int pile, int index) const {
    const uint8_t* cards = p.Cards(pile);
    const CompiledPile& column = rules.piles[pile];
    // No card below may move while this one lies on it, nor with it: they are all face down, or
    // the one below and this one break every run the move rule takes (a rule of pairs alone).
    if (index == 0 || column.move.singleCardOnly) return false;
    if (std::any_of(cards, cards + index, [](uint8_t c) { return C::Open(c); })) {
        CompiledRuleset pairs = column.move;
        pairs.descending = pairs.ascending = pairs.sameSuit = pairs.alternateColor =
            pairs.sameColor = pairs.topCardOnly = false;
        if (!pairs.IsTrivial() || !C::Open(cards[index - 1])) return false;
        if (!column.move.topCardOnly && SolverEvaluate::Evaluate(column.move, cards + index - 1, 2))
            return false;
    }
    for (int q = 0; q < p.piles; ++q)
        if (rules.piles[q].kind == K::Tableau && rules.piles[q].MayStart(cards[index]))
            return false;
    return true;
}

bool SolverBlocked::Lost(const SolverPosition& p) const {
    // Where each card lies, by its value, and for each column the highest card still held.
    int pileOf[128];
    int indexOf[128];
    std::fill(std::begin(pileOf), std::end(pileOf), -1);
    bool held[SolverPosition::maxPiles][SolverPosition::maxCards] = {};
    for (int i = 0; i < p.piles; ++i)
        for (int j = 0; j < p.Count(i); ++j) {
            const int v = p.Cards(i)[j] & 0x7F;
            pileOf[v] = i;
            indexOf[v] = j;
            held[i][j] = rules.piles[i].kind == K::Tableau && _fixed(p, i, j);
        }
    // The cards held are those that cannot move before another held card does: none of them can
    // ever move first. Every card that could move first is let go, until none is left to let go.
    auto top = [&](int pile) {
        for (int j = p.Count(pile) - 1; j >= 0; --j)
            if (held[pile][j]) return j;
        return -1;
    };
    auto buried = [&](uint8_t card) {
        const int q = pileOf[card & 0x7F];
        return q >= 0 && rules.piles[q].kind == K::Tableau && indexOf[card & 0x7F] < top(q);
    };
    // Free to move first: home, with no lower card of its suit buried, or onto a card not buried.
    auto free = [&](uint8_t card) {
        bool home = true;
        for (int r = 1; r < C::Rank(card); ++r) {
            const int v = C::Make(C::Suit(card), r, true);
            if (pileOf[v] >= 0 && buried(static_cast<uint8_t>(v))) home = false;
        }
        if (home) return true;
        for (int q = 0; q < p.piles; ++q)
            for (uint8_t under : p.Pile(q))
                if (!buried(under) && _takes(under, card)) return true;
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < p.piles; ++i)
            for (int j = 0; j < p.Count(i); ++j) {
                if (!held[i][j] || !free(p.Cards(i)[j])) continue;
                held[i][j] = false;
                changed = true;
            }
    }
    for (int i = 0; i < p.piles; ++i)
        if (top(i) >= 0) return true;
    return false;
}

} // namespace SolitaireEngine
