#include "SolverEvaluate.h"
#include "SolverPlay.h"

#include <algorithm>

// The free cell game's runs, carried card by card through the empty cells and columns: the same
// plans, in the same order, as the engine's run carrier makes them.

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

// A few pile positions, without the heap: a carrier is made for every move tried.
struct Places {
    int8_t at[SolverPosition::maxPiles];
    int size = 0;

    void Add(int p) { at[size++] = static_cast<int8_t>(p); }
    void Erase(int p) {
        int kept = 0;
        for (int i = 0; i < size; ++i)
            if (at[i] != p) at[kept++] = at[i];
        size = kept;
    }
    void EraseAt(int i) {
        for (int j = i + 1; j < size; ++j)
            at[j - 1] = at[j];
        --size;
    }
};

int Capacity(std::size_t cells, std::size_t columns) {
    columns = std::min<std::size_t>(columns, 16);
    return static_cast<int>((cells + 1) << columns);
}

} // namespace

class SolverPlay::Carrier {
public:
    Carrier(const SolverPlay& play, const SolverPosition& p, std::vector<Carry>& steps)
        : play(play), p(p), steps(steps), failed(play.attempts) {
        for (int i = 0; i < p.piles; ++i) {
            if (p.Count(i) > 0) continue;
            if (play.rules.piles[i].IsCell()) givenCells.Add(i);
            if (play.rules.piles[i].kind == K::Tableau) givenColumns.Add(i);
        }
    }

    int MostCards() const { return Capacity(givenCells.size, givenColumns.size); }

    // `to` is -1 when only asking whether the run could reach some pile; without `out` only
    // whether there is a plan.
    bool Plan(int from, int length, int to, std::vector<Carry>* out) {
        steps.clear();
        if (length < 1 || length > p.Count(from)) return false;
        run = p.Cards(from) + p.Count(from) - length;
        cells = givenCells;
        cells.Erase(to);
        cells.Erase(from);
        Places free = givenColumns;
        free.Erase(to);
        free.Erase(from);
        if (length > Capacity(cells.size, free.size)) return false;
        // Through the cells alone when they take every card: the search would find the same.
        if (!out && length - 1 <= cells.size && _everyCellAccepts(length)) return true;
        tries = 0;
        failed.clear();
        for (int c = 0; c < free.size; ++c) {
            kinds[c] = c;
            for (int d = 0; d < c; ++d)
                if (_sameKind(free.at[c], free.at[d])) {
                    kinds[c] = kinds[d];
                    break;
                }
            kindOf[free.at[c]] = static_cast<int8_t>(kinds[c]);
        }
        bool carried = _carry(0, length, from, to, free);
        if (carried && out) *out = steps;
        return carried;
    }

private:
    // The engine's plan gives up after this many legality tests.
    static constexpr int maxTries = 500;

    bool _everyCellAccepts(int length) const {
        for (int c = 0; c < cells.size; ++c)
            for (int i = 0; i < length; ++i)
                if (!play.rules.piles[cells.at[c]].MayStart(run[i])) return false;
        return true;
    }

    // Empty columns that take the same cards: the engine tries one of them only.
    bool _sameKind(int a, int b) const {
        const CompiledPile& x = play.rules.piles[a];
        const CompiledPile& y = play.rules.piles[b];
        return x.kind == y.kind && x.build == y.build && p.Count(a) == p.Count(b) &&
               (p.Count(a) == 0 || p.Top(a) == p.Top(b));
    }

    static uint64_t _mask(const Places& free) {
        uint64_t m = 0;
        for (int c = 0; c < free.size; ++c)
            m |= uint64_t{1} << free.at[c];
        return m;
    }

    bool _carry(int lo, int hi, int from, int to, const Places& free) {
        int count = hi - lo;
        if (tries > maxTries) return false;
        if (count == 1) {
            steps.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to)});
            return true;
        }
        if (count > Capacity(cells.size, free.size)) return false;
        if (_carryThroughCells(lo, hi, from, to)) return true;
        const CarryAttempt attempt{lo, hi, from, to, _mask(free)};
        if (std::find(failed.begin(), failed.end(), attempt) != failed.end()) return false;
        const std::size_t mark = steps.size();
        uint64_t triedKinds = 0;
        for (int c = 0; c < free.size; ++c) {
            int column = free.at[c];
            int kind = kindOf[column];
            if (triedKinds >> kind & 1) continue;
            triedKinds |= uint64_t{1} << kind;
            Places others = free;
            others.EraseAt(c);
            int capacity = Capacity(cells.size, others.size);
            for (int parked = std::max(1, count - capacity);
                 parked <= std::min(count - 1, capacity); ++parked) {
                int mid = hi - parked;
                if (!_accepts(column, mid, hi)) {
                    if (tries > maxTries) return false;
                    continue;
                }
                if (_carry(mid, hi, from, column, others) && _carry(lo, mid, from, to, others) &&
                    _carry(mid, hi, column, to, others))
                    return true;
                steps.resize(mark);
            }
        }
        failed.push_back(attempt);
        return false;
    }

    bool _carryThroughCells(int lo, int hi, int from, int to) {
        if (hi - lo - 1 > cells.size) return false;
        int parking[SolverPosition::maxPiles];
        int parked = 0;
        uint64_t used = 0;
        for (int card = hi - 1; card > lo; --card) {
            int cell = 0;
            while (cell < cells.size &&
                   ((used >> cell & 1) || !_accepts(cells.at[cell], card, card + 1)))
                ++cell;
            if (cell == cells.size) return false;
            used |= uint64_t{1} << cell;
            parking[parked++] = cells.at[cell];
        }
        auto step = [this](int a, int b) {
            steps.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
        };
        for (int i = 0; i < parked; ++i)
            step(from, parking[i]);
        step(from, to);
        for (int i = parked - 1; i >= 0; --i)
            step(parking[i], to);
        return true;
    }

    bool _accepts(int place, int lo, int hi) {
        if (++tries > maxTries) return false;
        return play._pileCanBuild(p, place, run + lo, hi - lo);
    }

    const SolverPlay& play;
    const SolverPosition& p;
    Places givenCells;
    Places givenColumns;
    Places cells;
    const uint8_t* run = nullptr;
    std::vector<Carry>& steps;
    int tries = 0;
    int kinds[SolverPosition::maxPiles] = {};
    int8_t kindOf[SolverPosition::maxPiles] = {};
    // Kept by the player: a carrier is made for every position, and most plans fail somewhere.
    std::vector<CarryAttempt>& failed;
};

bool SolverPlay::_isBuiltRun(const SolverPosition& p, int from, int index) const {
    const CompiledPile& pile = rules.piles[from];
    int top = p.Count(from) - 1;
    if (pile.kind != K::Tableau || pile.move.singleCardOnly || index < 0 || index >= top)
        return false;
    const uint8_t* cards = p.Cards(from);
    for (int i = index; i <= top; ++i)
        if (!C::Open(cards[i])) return false;
    return _pileCanMove(p, from, top) && _evaluate(pile.build, cards + index, top - index + 1);
}

bool SolverPlay::_freecellCanMove(const SolverPosition& p, int from, int index) const {
    if (_pileCanMove(p, from, index)) return true;
    if (!_isBuiltRun(p, from, index)) return false;
    Carrier carrier(*this, p, carried);
    return carrier.Plan(from, p.Count(from) - index, -1, nullptr);
}

bool SolverPlay::_plan(const SolverPosition& p, int from, int index, int to,
                       std::vector<Carry>* steps) const {
    if (rules.piles[from].move.singleCardOnly) return false;
    int count = p.Count(from);
    if (index < 0 || index >= count) return false;
    Carrier carrier(*this, p, carried);
    const uint8_t* cards = p.Cards(from);
    if (index < count - 1) {
        if (!_isBuiltRun(p, from, index) || !_pileCanBuild(p, to, cards + index, count - index))
            return false;
        return carrier.Plan(from, count - index, to, steps);
    }
    for (int length = std::min(count, carrier.MostCards()); length >= 1; --length) {
        if (!C::Open(cards[count - length])) continue;
        if (!_pileCanBuild(p, to, cards + count - length, length)) continue;
        if (carrier.Plan(from, length, to, steps)) return true;
    }
    return false;
}

bool SolverPlay::_takesOne(const SolverPosition& p, int to, const uint8_t* card) const {
    // A pile's tables judged the card alone; what they could not see is whether the top card
    // lies open and the base rank a foundation's first card must match. The count-bound rules
    // closed the pile already.
    const CompiledPile& target = rules.piles[to];
    if (p.Count(to) > 0) return C::Open(p.Top(to));
    return !(target.kind == K::Foundation && target.build.startBaseCard) ||
           _pileCanBuild(p, to, card, 1);
}

void SolverPlay::_freecellMoves(const SolverPosition& p, std::vector<SolverMove>& out) const {
    out.clear();
    // The empty cells and columns are the same for every move from here.
    Carrier carrier(*this, p, carried);
    const int most = carrier.MostCards();
    // An occupied pile whose build rule takes nothing onto a card: every build there fails.
    bool closed[SolverPosition::maxPiles];
    for (int to = 0; to < p.piles; ++to) {
        const CompiledRuleset& b = rules.piles[to].build;
        const int c = p.Count(to);
        closed[to] =
            c > 0 && (b.allowNone || b.singleCardOnly || (b.maxCards != -1 && c + 1 > b.maxCards));
    }
    auto move = [](int from, int index, int to, bool through) {
        return SolverMove{SolverMove::Kind::Move, static_cast<uint8_t>(from),
                          static_cast<uint8_t>(index), static_cast<uint8_t>(to), through};
    };
    for (int from = 0; from < p.piles; ++from) {
        const int count = p.Count(from);
        if (count == 0) continue;
        const CompiledPile& source = rules.piles[from];
        const uint8_t* cards = p.Cards(from);
        const int top = count - 1;
        // Where the built run on top begins: its rule holds pair by pair, so it is found from the
        // top down once instead of tested again for every card.
        int runStart = count;
        if (source.kind == K::Tableau && !source.move.singleCardOnly && !source.build.allowNone &&
            _pileCanMove(p, from, top)) {
            runStart = top;
            while (runStart > 0 && C::Open(cards[runStart - 1]) &&
                   _evaluate(source.build, cards + runStart - 1, 2))
                --runStart;
        }
        const bool carries = source.kind != K::Freecell && !source.move.singleCardOnly;
        // The open cards a run from the top card could start with, by value: a target whose
        // table takes none of them takes no carried run from here.
        uint64_t firsts[2] = {};
        for (int length = 1; length <= std::min(count, most); ++length) {
            uint8_t c = cards[count - length];
            if (C::Open(c)) firsts[(c & 0x7F) >> 6] |= uint64_t{1} << (c & 63);
        }
        // Below the top only a built run moves from a pile that lets its top card go alone.
        const bool topOnly = source.move.topCardOnly && !source.move.singleCardOnly;
        for (int index = topOnly ? std::min(runStart, top) : 0; index < count; ++index) {
            const bool built = index >= runStart && index < top;
            const int n = count - index;
            if (!_pileCanMove(p, from, index) && !(built && carrier.Plan(from, n, -1, nullptr)))
                continue;
            const uint8_t* run = cards + index;
            for (int to = 0; to < p.piles; ++to) {
                if (to == from || closed[to]) continue;
                const CompiledPile& target = rules.piles[to];
                const bool onto = p.Count(to) > 0;
                auto may = [&](uint8_t first) {
                    return onto ? target.MayBuild(p.Top(to), first) : target.MayStart(first);
                };
                if (may(run[0]) &&
                    (n == 1 ? _takesOne(p, to, run) : CanBuild(p, to, run, n, from))) {
                    out.push_back(move(from, index, to, false));
                    continue;
                }
                // A card leaving a free cell goes alone, and then the plain test decided.
                if (!carries) continue;
                if (index < top) {
                    if (built && may(run[0]) && _pileCanBuild(p, to, run, n) &&
                        carrier.Plan(from, n, to, nullptr))
                        out.push_back(move(from, index, to, true));
                    continue;
                }
                // From the top card, the longest run that can be carried there goes.
                if (!target.MayTakeAny(onto ? p.Top(to) : 0, onto, firsts)) continue;
                for (int length = std::min(count, most); length >= 1; --length) {
                    const uint8_t* part = cards + count - length;
                    if (!C::Open(part[0]) || !may(part[0]) || !_pileCanBuild(p, to, part, length))
                        continue;
                    if (carrier.Plan(from, length, to, nullptr)) {
                        out.push_back(move(from, index, to, true));
                        break;
                    }
                }
            }
        }
    }
    if (CanDeal(p)) out.push_back({SolverMove::Kind::Deal, 0, 0, 0, false});
}

} // namespace SolitaireEngine
