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

bool SolverBlocked::_stuck(const SolverPosition& p, int pile, int index) const {
    const uint8_t* cards = p.Cards(pile);
    const uint8_t card = cards[index];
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
    bool lowerBelow = false;
    for (int j = 0; j < index; ++j)
        if (C::Suit(cards[j]) == C::Suit(card) && C::Rank(cards[j]) < C::Rank(card))
            lowerBelow = true;
    if (!lowerBelow) return false;
    // Every card it could be built on, wherever it lies, must be beneath it here.
    for (int q = 0; q < p.piles; ++q) {
        const CompiledPile& target = rules.piles[q];
        if (target.kind != K::Tableau) continue;
        if (target.MayStart(card)) return false;
        for (int other = 0; other < p.piles; ++other) {
            const int n = other == pile ? index : p.Count(other);
            const uint8_t* under = p.Cards(other);
            for (int j = 0; j < p.Count(other); ++j) {
                if (other == pile && j < n) continue;
                if (target.MayBuild(under[j], card)) return false;
            }
        }
    }
    return true;
}

bool SolverBlocked::Lost(const SolverPosition& p) const {
    for (int i = 0; i < p.piles; ++i)
        if (rules.piles[i].kind == K::Tableau)
            for (int j = 0; j < p.Count(i); ++j)
                if (_stuck(p, i, j)) return true;
    return false;
}

} // namespace SolitaireEngine
