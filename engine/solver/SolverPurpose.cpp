#include "SolverPurpose.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

} // namespace

SolverPurpose::SolverPurpose(const SolverPlay& play, const SolverTalon& talon)
    : play(play), talon(talon) {
    const SolverRules& rules = play.rules;
    if (rules.variant != SolverRules::Variant::Plain || !rules.uniqueCards) return;
    int foundations = 0;
    for (const CompiledPile& p : rules.piles) {
        // A pile refilled from another could take a card the moment a place falls free.
        if (p.autofill) return;
        if (p.kind != K::Foundation) continue;
        CompiledRuleset expected;
        expected.ascending = expected.sameSuit = expected.startAce = true;
        if (!(p.build == expected)) return;
        ++foundations;
    }
    if (foundations != 4) return;
    fromFoundations = true;
    fromStock = talon.Active() && rules.piles[rules.talon].dealCount == 1;
    // A run judged by its own cards alone can go back onto the card it left at any later time.
    offCards = talon.Active();
    for (const CompiledPile& p : rules.piles) {
        const CompiledRuleset& r = p.move;
        if (r.entireColumn || r.emptyLinks || r.singleCardOnly || p.build.maxCards != -1 ||
            p.build.totalValue != -1)
            offCards = false;
    }
}

bool SolverPurpose::_takesACard(const SolverPosition& p, int pile, int except) const {
    const SolverRules& rules = play.rules;
    const CompiledPile& target = rules.piles[pile];
    const uint8_t top = p.Top(pile);
    for (int q = 0; q < p.piles; ++q) {
        if (q == pile) continue;
        const uint8_t* cards = p.Cards(q);
        const int n = p.Count(q);
        if (_stock(q)) {
            // Any card of the stock may come to the top of the waste by dealing: the test leaves
            // none out, whichever the game's deal reaches.
            for (int j = 0; j < n; ++j) {
                uint8_t card = cards[j] & static_cast<uint8_t>(~C::faceDown);
                if (target.MayBuild(top, card) && play.CanBuild(p, pile, &card, 1, q)) return true;
            }
            continue;
        }
        for (int j = 0; j < n; ++j)
            if (C::Open(cards[j]) && cards[j] != except && target.MayBuild(top, cards[j]) &&
                play.CanMove(p, q, j) && play.CanBuild(p, pile, cards + j, n - j, q))
                return true;
    }
    return false;
}

bool SolverPurpose::_runMoves(const SolverPosition& p, int pile) const {
    const int n = p.Count(pile);
    const uint8_t* cards = p.Cards(pile);
    for (int j = 0; j < n; ++j) {
        if (!C::Open(cards[j]) || !play.CanMove(p, pile, j)) continue;
        for (int to = 0; to < p.piles; ++to)
            if (to != pile && play.CanBuild(p, to, cards + j, n - j, pile)) return true;
    }
    return false;
}

bool SolverPurpose::_stock(int pile) const {
    const SolverRules& rules = play.rules;
    if (rules.talon < 0) return false;
    const std::vector<int>& dealtTo = rules.piles[rules.talon].attachments;
    return pile == rules.talon || std::find(dealtTo.begin(), dealtTo.end(), pile) != dealtTo.end();
}

bool SolverPurpose::_leaves(const SolverPosition& p, int pile) const {
    const int n = p.Count(pile);
    if (n == 0 || !play.CanMove(p, pile, n - 1)) return false;
    const uint8_t* card = p.Cards(pile) + n - 1;
    for (int to = 0; to < p.piles; ++to)
        if (to != pile && play.CanBuild(p, to, card, 1, pile)) return true;
    return false;
}

bool SolverPurpose::_homeWaits(const SolverPosition& after, int foundation, bool atEnd) const {
    const uint8_t card = after.Top(foundation);
    const int suit = C::Suit(card);
    int where[15];
    std::fill(std::begin(where), std::end(where), -1);
    int away = 0;
    for (int q = 0; q < after.piles; ++q) {
        if (play.rules.piles[q].kind == K::Foundation) continue;
        const uint8_t* cards = after.Cards(q);
        for (int j = 0; j < after.Count(q); ++j) {
            if (!_stock(q)) ++away;
            if (C::Suit(cards[j]) == suit) where[C::Rank(cards[j])] = q;
        }
    }
    // Every card left is in the stock: the cards go home from there one after another at the end.
    if (away == 0) return atEnd;
    for (int r = C::Rank(card) + 1; r <= 13; ++r) {
        const int q = where[r];
        if (q < 0) return true;
        if (_stock(q)) continue;
        // The next card of the suit not in the stock must be able to follow at once.
        const int n = after.Count(q);
        return !(C::Rank(after.Top(q)) == r && C::Suit(after.Top(q)) == suit &&
                 play.CanMove(after, q, n - 1));
    }
    return true;
}

SolverPurpose::Wait SolverPurpose::_kind(const SolverPosition& before, const SolverMove& m,
                                         const SolverPosition& after) const {
    if (m.kind != SolverMove::Kind::Move || after.won) return Wait::None;
    const CompiledPile& from = play.rules.piles[m.from];
    const CompiledPile& to = play.rules.piles[m.to];
    if (to.kind == K::Foundation)
        return fromStock && talon.Holds(m.from) && after.Count(m.to) == before.Count(m.to) + 1
                   ? Wait::Home
                   : Wait::None;
    if (to.kind != K::Tableau) return Wait::None;
    // The card or run, and nothing else moved after it.
    const int moved = from.kind == K::Tableau ? before.Count(m.from) - m.index : 1;
    if (after.Count(m.to) != before.Count(m.to) + moved) return Wait::None;
    if (from.kind == K::Foundation && fromFoundations) return Wait::OntoPileOrFrom;
    if (from.kind == K::Waste && fromStock && talon.Holds(m.from)) return Wait::OntoPile;
    if (from.kind == K::Tableau && offCards && m.index > 0 &&
        C::Open(before.Cards(m.from)[m.index - 1]) && after.Count(m.from) == m.index)
        return Wait::OntoOrFromPile;
    return Wait::None;
}

bool SolverPurpose::Pointless(const SolverPosition& before, const SolverMove& m,
                              const SolverPosition& after) const {
    switch (_kind(before, m, after)) {
    case Wait::Home:
        return _homeWaits(after, m.to);
    case Wait::OntoPileOrFrom:
        return !_takesACard(after, m.to) && !_leaves(after, m.from);
    case Wait::OntoPile:
        return !_takesACard(after, m.to);
    case Wait::OntoOrFromPile: {
        // The run coming straight back does not count: the two moves together do nothing.
        const int base = before.Cards(m.from)[m.index];
        return !_takesACard(after, m.from, base) && !_runMoves(after, m.from);
    }
    default:
        return false;
    }
}

uint16_t SolverPurpose::Awaits(const SolverPosition& before, const SolverMove& m,
                               const SolverPosition& after) const {
    switch (_kind(before, m, after)) {
    case Wait::Home:
        // With every card left in the stock the cards go home in any order.
        return _homeWaits(after, m.to, true) ? 0 : _pack(Wait::Home, m.to);
    // A card back off a foundation is left free to wait: held to its use at once, it made the
    // search slower to win in the deals tried.
    case Wait::OntoPile:
        return _pack(Wait::OntoPile, m.to);
    case Wait::OntoOrFromPile:
        return _pack(Wait::OntoOrFromPile, m.from);
    default:
        return 0;
    }
}

bool SolverPurpose::Serves(uint16_t awaits, const SolverMove& next) {
    if (awaits == 0) return true;
    if (next.kind != SolverMove::Kind::Move) return false;
    const int a = awaits >> 6 & 63;
    switch (static_cast<Wait>(awaits >> 12)) {
    case Wait::OntoPile:
    case Wait::Home:
        return next.to == a;
    case Wait::OntoOrFromPile:
        return next.to == a || next.from == a;
    default:
        return true;
    }
}

} // namespace SolitaireEngine
