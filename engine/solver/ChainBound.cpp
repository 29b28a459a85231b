#include "ChainBound.h"

#include "Matching.h"

#include <bit>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

uint64_t Bit(int i) {
    return uint64_t{1} << i;
}

} // namespace

ChainBound::ChainBound(const SolverRules& rules) {
    const int n = static_cast<int>(rules.piles.size());
    if (rules.variant != SolverRules::Variant::Plain || n > SolverPosition::maxPiles ||
        rules.talon < 0)
        return;
    talon = rules.talon;
    for (int i = 0; i < n; ++i)
        if (rules.piles[i].kind == K::Foundation) {
            if (foundation >= 0) return;
            foundation = i;
        }
    if (foundation < 0) return;
    // The foundation must judge a card by its rank and the top's alone, exactly as its table
    // does, and never give a card back.
    const CompiledPile& f = rules.piles[foundation];
    const CompiledRuleset& b = f.build;
    if (!f.move.allowNone || f.autofill || b.allowNone || b.singleCardOnly || b.maxCards != -1 ||
        b.startBaseCard || b.totalValue != -1)
        return;
    for (int r = 1; r <= 13; ++r)
        for (int q = 1; q <= 13; ++q) {
            const bool first = f.MayBuild(C::Make(1, q, true), C::Make(1, r, true));
            for (int s = 1; s <= 4; ++s)
                for (int t = 1; t <= 4; ++t)
                    if (f.MayBuild(C::Make(s, q, true), C::Make(t, r, true)) != first) return;
            if (first) landsOn[r] |= static_cast<uint16_t>(1u << q);
        }
    const CompiledPile& stock = rules.piles[talon];
    if (stock.maxRedeals != 0 || stock.dealCount != 1 || stock.attachments.size() != 1 ||
        stock.attachments.front() != foundation || !stock.build.allowNone || stock.autofill)
        return;
    covers.assign(n, 0);
    coveredBy.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        if (i == talon || i == foundation) continue;
        const CompiledPile& p = rules.piles[i];
        // Only the top card moves: a rule for single cards alone would let one leave from under
        // others.
        if (p.kind != K::Tableau || !p.build.allowNone || p.autofill || !p.move.topCardOnly ||
            p.win.totalCards != 0)
            return;
        for (int a : p.attachments) {
            if (a < 0 || rules.piles[a].kind != K::Tableau) return;
            if (!p.move.emptyLinks) continue;
            coveredBy[i] |= Bit(a);
            covers[a] |= Bit(i);
        }
    }
    // Piles beneath others first, so that a pile's later ones are known before the piles on it.
    std::vector<int> state(n, 0);
    auto visit = [&](auto&& self, int i) -> bool {
        if (state[i] == 2) return true;
        if (state[i] == 1) return false;
        state[i] = 1;
        for (uint64_t m = covers[i]; m != 0; m &= m - 1)
            if (!self(self, std::countr_zero(m))) return false;
        state[i] = 2;
        order.push_back(i);
        return true;
    };
    for (int i = 0; i < n; ++i)
        if (i != talon && i != foundation && !visit(visit, i)) return;
    applies = true;
}

bool ChainBound::Lost(const SolverPosition& p) const {
    if (!applies || p.Count(foundation) == 0) return false;
    // Every card still to be played, and the foundation's top as bit 0: the cards a table card
    // may land on.
    uint64_t ofRank[16] = {};
    uint64_t bits[SolverPosition::maxPiles];
    int first[SolverPosition::maxPiles];
    ofRank[C::Rank(p.Top(foundation))] |= 1;
    int used = 1;
    for (int i = 0; i < p.piles; ++i) {
        if (i == foundation) continue;
        const int n = p.Count(i);
        if (used + n > 64) return false;
        first[i] = used;
        const uint8_t* c = p.Cards(i);
        for (int j = 0; j < n; ++j)
            ofRank[C::Rank(c[j])] |= Bit(used + j);
        bits[i] = n == 0 ? 0 : (~uint64_t{0} >> (64 - n)) << used;
        used += n;
    }
    uint64_t landing[16] = {};
    for (int r = 1; r <= 13; ++r)
        for (unsigned m = landsOn[r]; m != 0; m &= m - 1)
            landing[r] |= ofRank[std::countr_zero(m)];
    // A card lying beneath another leaves after it, so it cannot be the one it lands on.
    uint64_t later[SolverPosition::maxPiles];
    for (int i : order) {
        uint64_t after = 0;
        for (uint64_t m = covers[i]; m != 0; m &= m - 1) {
            int under = std::countr_zero(m);
            after |= bits[under] | (p.Count(under) > 0 ? later[under] : 0);
        }
        later[i] = after;
    }
    uint64_t options[64];
    int needs = 0;
    for (int i : order) {
        const int n = p.Count(i);
        if (n == 0) continue;
        bool open = true;
        for (uint64_t m = coveredBy[i]; m != 0 && open; m &= m - 1)
            open = p.Count(std::countr_zero(m)) == 0;
        const uint8_t* c = p.Cards(i);
        for (int j = 0; j < n; ++j) {
            uint64_t m = landing[C::Rank(c[j])] & ~later[i];
            // Of its own pile only the card right on it: any card between would have to leave
            // after that one and before this one, with nothing played in between.
            m &= ~bits[i] | (j + 1 < n ? Bit(first[i] + j + 1) : 0);
            // The foundation's top takes only the card that is played next.
            if (j != n - 1 || !open) m &= ~uint64_t{1};
            if (m == 0) return true;
            options[needs++] = m;
        }
    }
    int8_t owner[64];
    std::fill(owner, owner + 64, int8_t{-1});
    uint64_t free = ~uint64_t{0};
    uint64_t unplaced = 0;
    for (int k = 0; k < needs; ++k) {
        uint64_t m = options[k] & free;
        if (m == 0) {
            unplaced |= Bit(k);
            continue;
        }
        int b = std::countr_zero(m);
        owner[b] = static_cast<int8_t>(k);
        free &= ~Bit(b);
    }
    for (; unplaced != 0; unplaced &= unplaced - 1) {
        uint64_t visited = 0;
        if (!Matching::Augment(std::countr_zero(unplaced), visited, options, owner)) return true;
    }
    return false;
}

} // namespace SolitaireEngine
