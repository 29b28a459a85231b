#include "PairingCells.h"

#include "Matching.h"

#include <bit>

namespace SolitaireEngine {

namespace {

namespace C = SolverCard;

constexpr int maxCells = 28;
constexpr std::size_t firstSlots = 1 << 12;

std::size_t Slot(uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 24) & mask;
}

} // namespace

PairingCells::PairingCells(const SolverRules& r, std::size_t cap) : rules(r), capBytes(cap) {
    const int n = static_cast<int>(rules.piles.size());
    if (rules.pairingKin.empty()) return;
    cellOf.assign(n, -1);
    for (int i = 0; i < n; ++i) {
        const CompiledPile& p = rules.piles[i];
        if (p.IsCell()) {
            if (static_cast<int>(pileOf.size()) == maxCells) return;
            cellOf[i] = static_cast<int>(pileOf.size());
            pileOf.push_back(i);
        } else if (!p.build.allowNone) {
            // Only a cell takes a card, so a stock card leaves only with a cell card.
            return;
        }
    }
    for (int pile : pileOf) {
        uint32_t on = 0, related = 0;
        for (int a : rules.piles[pile].attachments)
            on |= uint32_t{1} << cellOf[a];
        for (int j = 0; j < n; ++j)
            if (rules.pairingKin[pile] >> j & 1) related |= uint32_t{1} << cellOf[j];
        coveredBy.push_back(on);
        kin.push_back(related);
    }
    rank.assign(pileOf.size(), 0);
    const int t = rules.talon;
    if (t >= 0 && rules.waste >= 0 && rules.piles[t].maxRedeals >= 0 &&
        rules.piles[t].dealCount == 1 && rules.piles[t].attachments.size() == 1 &&
        rules.piles[t].attachments.front() == rules.waste)
        lastPassWaste = rules.waste;
    applies = true;
}

bool PairingCells::_read(const SolverPosition& p, uint32_t& present, uint64_t& stock) const {
    present = 0;
    int counts[14] = {};
    for (int i = 0; i < p.piles; ++i) {
        if (i == rules.discard) continue;
        const int cell = cellOf[i];
        if (cell < 0) {
            for (uint8_t c : p.Pile(i))
                ++counts[C::Rank(c)];
            continue;
        }
        if (p.Count(i) > 1) return false;
        if (p.Count(i) == 0) continue;
        const int r = C::Rank(p.Top(i));
        // A cell keeps the deal's card until it leaves, so a card first seen now is the one
        // every position has had there; answers kept so far never read that cell.
        if (rank[cell] != r) {
            if (rank[cell] != 0) return false;
            rank[cell] = r;
            ofRank[r] |= uint32_t{1} << cell;
        }
        present |= uint32_t{1} << cell;
    }
    // On the stock's last pass a waste card leaves only with a cell card of its own, after every
    // card on it has: one that more cards above it (and itself) need than there are cells to
    // take them stays for good, and so do the cards under it.
    if (lastPassWaste >= 0 && p.reshuffles >= rules.piles[rules.talon].maxRedeals) {
        const uint8_t* w = p.Cards(lastPassWaste);
        int need[14] = {};
        for (int j = p.Count(lastPassWaste) - 1; j > 0; --j) {
            const int r = C::Rank(w[j]);
            if (r == 13 || ++need[r] <= std::popcount(present & ofRank[13 - r])) continue;
            for (int k = 0; k < j; ++k)
                --counts[C::Rank(w[k])];
            break;
        }
    }
    stock = 0;
    for (int r = 1; r <= 12; ++r) {
        if (counts[r] > 7) return false;
        stock |= static_cast<uint64_t>(counts[r]) << (3 * (r - 1));
    }
    return true;
}

uint32_t PairingCells::_free(uint32_t present) const {
    uint32_t free = 0;
    for (uint32_t m = present; m != 0; m &= m - 1) {
        int k = std::countr_zero(m);
        if ((coveredBy[k] & present) == 0) free |= uint32_t{1} << k;
    }
    return free;
}

bool PairingCells::_short(uint32_t present, uint64_t stock) const {
    // Per pair of ranks, cell to cell pairs first and a stock card for each cell card left; a
    // pairing serving every low cell and one serving every high cell make one serving both
    // (Mendelsohn and Dulmage), so each side is judged alone.
    for (int low = 1; low <= 6; ++low) {
        const int high = 13 - low;
        const uint32_t lows = present & ofRank[low], highs = present & ofRank[high];
        if (lows == 0 && highs == 0) continue;
        uint32_t options[maxCells];
        int n = 0;
        for (uint32_t m = lows; m != 0; m &= m - 1)
            options[n++] = highs & ~kin[std::countr_zero(m)];
        const int matched = Matching::Maximum(options, n);
        if (std::popcount(lows) - matched > _count(stock, high)) return true;
        if (std::popcount(highs) - matched > _count(stock, low)) return true;
    }
    return false;
}

PairingCells::Answer PairingCells::_find(uint64_t key) const {
    if (keys.empty()) return None;
    const std::size_t mask = keys.size() - 1;
    for (std::size_t i = Slot(key, mask); keys[i] != 0; i = (i + 1) & mask)
        if (keys[i] == key) return static_cast<Answer>(answers[i]);
    return None;
}

void PairingCells::_store(uint64_t key, Answer a) const {
    if (full) return;
    if ((used + 1) * 4 > keys.size() * 3) {
        const std::size_t slots = keys.empty() ? firstSlots : keys.size() * 2;
        if (slots * (sizeof(uint64_t) + 1) > capBytes) {
            full = true;
            return;
        }
        std::vector<uint64_t> oldKeys(slots, 0);
        std::vector<uint8_t> oldAnswers(slots, None);
        oldKeys.swap(keys);
        oldAnswers.swap(answers);
        const std::size_t mask = slots - 1;
        for (std::size_t j = 0; j < oldKeys.size(); ++j) {
            if (oldKeys[j] == 0) continue;
            std::size_t i = Slot(oldKeys[j], mask);
            while (keys[i] != 0)
                i = (i + 1) & mask;
            keys[i] = oldKeys[j];
            answers[i] = oldAnswers[j];
        }
    }
    const std::size_t mask = keys.size() - 1;
    std::size_t i = Slot(key, mask);
    while (keys[i] != 0 && keys[i] != key)
        i = (i + 1) & mask;
    if (keys[i] == 0) ++used;
    keys[i] = key;
    answers[i] = a;
}

PairingCells::Answer PairingCells::_solve(uint32_t present, uint64_t stock) const {
    // A king goes as soon as it is free, by itself.
    for (uint32_t kings; (kings = _free(present) & ofRank[13]) != 0;)
        present &= ~kings;
    if (present == 0) return Won;
    const uint64_t key = present | stock << maxCells;
    if (Answer a = _find(key); a != None) return a;
    if (full) return Open;
    if (_short(present, stock)) {
        _store(key, Dead);
        return Dead;
    }
    const uint32_t free = _free(present);
    bool open = false;
    // A pair of two free cells, or of a free cell and a stock card.
    auto tryMove = [&](uint32_t gone, int fromStock) {
        uint64_t rest = fromStock ? stock - (uint64_t{1} << (3 * (fromStock - 1))) : stock;
        Answer a = _solve(present & ~gone, rest);
        if (a == Open) open = true;
        return a == Won;
    };
    for (uint32_t m = free; m != 0; m &= m - 1) {
        const int x = std::countr_zero(m);
        const int partner = 13 - rank[x];
        if (partner <= 0) continue;
        // A cell card whose one partner left is at hand is paired with it and nothing else.
        const uint32_t cells = present & ofRank[partner] & ~kin[x];
        if (std::popcount(cells) + _count(stock, partner) == 1) {
            const uint32_t mate = free & cells;
            if (mate == 0 && _count(stock, partner) == 0) continue;
            bool won = mate != 0 ? tryMove(uint32_t{1} << x | mate, 0)
                                 : tryMove(uint32_t{1} << x, partner);
            Answer a = won ? Won : (open ? Open : Dead);
            if (a != Open) _store(key, a);
            return a;
        }
    }
    for (uint32_t m = free; m != 0; m &= m - 1) {
        const int x = std::countr_zero(m);
        const int partner = 13 - rank[x];
        if (partner <= 0) continue;
        for (uint32_t mates = free & ofRank[partner] & ~((uint32_t{2} << x) - 1); mates != 0;
             mates &= mates - 1)
            if (tryMove(uint32_t{1} << x | (mates & (~mates + 1)), 0)) {
                _store(key, Won);
                return Won;
            }
        if (_count(stock, partner) > 0 && tryMove(uint32_t{1} << x, partner)) {
            _store(key, Won);
            return Won;
        }
    }
    if (open) return Open;
    _store(key, Dead);
    return Dead;
}

bool PairingCells::Lost(const SolverPosition& p) const {
    if (!applies) return false;
    uint32_t present;
    uint64_t stock;
    if (!_read(p, present, stock)) return false;
    return _solve(present, stock) == Dead;
}

} // namespace SolitaireEngine
