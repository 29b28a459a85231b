#include "PairingBound.h"

#include "Matching.h"

#include <bit>

namespace SolitaireEngine {

namespace {

namespace C = SolverCard;

} // namespace

bool PairingBound::_count(const SolverPosition& p, Census& into) const {
    for (int i = 0; i < p.piles; ++i) {
        if (i == rules.discard) continue;
        const bool cell = rules.piles[i].IsCell();
        if (cell && p.Count(i) > 1) return false;
        for (uint8_t c : p.Pile(i)) {
            if (cell)
                into.cells[C::Rank(c)] |= uint64_t{1} << i;
            else
                ++into.elsewhere[C::Rank(c)];
        }
    }
    return true;
}

int PairingBound::_partners(const Census& c, int cell, int rank) const {
    const int partner = 13 - rank;
    return std::popcount(c.cells[partner] & ~rules.pairingKin[cell]) + c.elsewhere[partner];
}

bool PairingBound::Lost(const SolverPosition& p) const {
    if (!Applies()) return false;
    Census c;
    if (!_count(p, c)) return false;
    const std::vector<uint64_t>& kin = rules.pairingKin;
    for (int low = 1; low <= 6; ++low) {
        const int high = 13 - low;
        // Cell to cell pairs first, then a card of the stock or waste for each cell card left.
        // A pairing that serves every low cell and one that serves every high cell make one that
        // serves both (Mendelsohn and Dulmage), so each side is judged alone.
        uint64_t options[64];
        int n = 0;
        for (uint64_t m = c.cells[low]; m != 0; m &= m - 1)
            options[n++] = c.cells[high] & ~kin[std::countr_zero(m)];
        if (n == 0 && c.cells[high] == 0) continue;
        const int matched = Matching::Maximum(options, n);
        if (n - matched > c.elsewhere[high]) return true;
        if (std::popcount(c.cells[high]) - matched > c.elsewhere[low]) return true;
    }
    return cells.Lost(p);
}

const SolverMove* PairingBound::Forced(const SolverPosition& p,
                                       const std::vector<SolverMove>& moves) const {
    if (!Applies()) return nullptr;
    Census c;
    if (!_count(p, c)) return nullptr;
    // Taking a stock or waste card out early keeps the later deals in step only when the stock
    // deals one card at a time: dealt by threes, the next pass would group the rest otherwise.
    const bool oneAtATime = rules.talon < 0 || rules.piles[rules.talon].dealCount == 1;
    for (const SolverMove& m : moves) {
        if (m.kind != SolverMove::Kind::Move || !rules.piles[m.to].IsCell()) continue;
        if (!oneAtATime && !rules.piles[m.from].IsCell()) continue;
        const int to = C::Rank(p.Top(m.to));
        if (_partners(c, m.to, to) == 1) return &m;
        if (rules.piles[m.from].IsCell() && _partners(c, m.from, 13 - to) == 1) return &m;
    }
    return nullptr;
}

} // namespace SolitaireEngine
