#include "SolverSafeHome.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

int FoundationCount(const SolverRules& rules) {
    return static_cast<int>(
        std::count_if(rules.piles.begin(), rules.piles.end(),
                      [](const CompiledPile& p) { return p.kind == K::Foundation; }));
}

// The columns' suit rule, when every column builds down by one with it and nothing else.
bool ColumnSuits(const CompiledPile& p, SolverSafeHome::Suits& suits) {
    CompiledRuleset b = p.build;
    if (!b.descending) return false;
    suits = b.sameSuit         ? SolverSafeHome::Suits::Same
            : b.alternateColor ? SolverSafeHome::Suits::Alternate
                               : SolverSafeHome::Suits::Any;
    b.descending = b.sameSuit = b.alternateColor = b.startKing = false;
    return b.IsTrivial();
}

} // namespace

bool SolverSafeHome::Fits(const SolverRules& rules, const SolverPosition& start) {
    if (rules.variant != SolverRules::Variant::Plain || rules.safeFoundationMoves) return false;
    const int foundations = FoundationCount(rules);
    if (foundations != 4 && foundations != 8) return false;
    bool columns = false;
    Suits suits = Suits::Any;
    for (const CompiledPile& p : rules.piles) {
        // A refill or a deal that waits for full columns would see the columns the card left.
        if (p.autofill || p.move.emptyLinks || p.move.entireColumn || p.deal.noEmptyLinks)
            return false;
        switch (p.kind) {
        case K::Foundation: {
            CompiledRuleset expected;
            expected.ascending = expected.sameSuit = expected.startAce = true;
            if (!(p.build == expected)) return false;
            break;
        }
        case K::Tableau: {
            Suits these;
            if (!ColumnSuits(p, these) || (columns && these != suits)) return false;
            suits = these;
            columns = true;
            break;
        }
        case K::Waste:
            if (!p.build.allowNone) return false;
            break;
        case K::Talon:
            break;
        default:
            return false;
        }
    }
    // One deck in alternate colours has the general rule of its own.
    if (!columns || (foundations == 4 && suits == Suits::Alternate)) return false;
    // Every card once per deck, so that the foundations take them all and a suit's lowest
    // foundation tells whether both of a card's copies are home.
    int copies[5][14] = {};
    for (int i = 0; i < start.Total(); ++i)
        ++copies[C::Suit(start.cards[i])][C::Rank(start.cards[i])];
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r)
            if (copies[s][r] != foundations / 4) return false;
    return start.Total() == 13 * foundations;
}

SolverSafeHome::SolverSafeHome(const SolverRules& rules) : rules(rules) {
    decks = FoundationCount(rules) / 4;
    for (const CompiledPile& p : rules.piles)
        if (p.kind == K::Tableau) ColumnSuits(p, suits);
}

bool SolverSafeHome::Safe(const SolverPosition& p, const SolverMove& m) const {
    if (m.kind != SolverMove::Kind::Move || m.throughCells || m.deals != 0) return false;
    if (rules.piles[m.to].kind != K::Foundation) return false;
    const CompiledPile& from = rules.piles[m.from];
    // A card under the waste's top comes back in the same order only when the stock deals one
    // card onto the waste alone.
    bool source = from.kind == K::Tableau || (from.kind == K::Waste && rules.talon >= 0 &&
                                              rules.piles[rules.talon].dealCount == 1 &&
                                              rules.piles[rules.talon].attachments.size() == 1);
    if (!source || m.index + 1 != p.Count(m.from)) return false;
    const uint8_t card = p.Top(m.from);
    const int rank = C::Rank(card);
    if (rank == 1) return true;
    // The lowest foundation of each suit; one not started yet counts as empty.
    int started[5] = {};
    int lowest[5] = {14, 14, 14, 14, 14};
    for (int i = 0; i < p.piles; ++i) {
        if (rules.piles[i].kind != K::Foundation || p.Count(i) == 0) continue;
        int s = C::Suit(p.Cards(i)[0]);
        ++started[s];
        lowest[s] = std::min(lowest[s], p.Count(i));
    }
    for (int s = 1; s <= 4; ++s) {
        if (started[s] < decks) lowest[s] = 0;
        int need = 0;
        bool sameColor = C::Color(C::Make(s, 1, true)) == C::Color(card);
        switch (suits) {
        case Suits::Same:
            need = s == C::Suit(card) ? rank - 1 : 0;
            break;
        case Suits::Alternate:
            need = sameColor ? rank - 2 : rank - 1;
            break;
        case Suits::Any:
            need = rank - 1;
            break;
        }
        if (lowest[s] < need) return false;
    }
    return true;
}

} // namespace SolitaireEngine
