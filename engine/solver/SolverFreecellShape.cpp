#include "SolverFreecellShape.h"

#include "SolverPlay.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

CompiledRuleset TopCardOnly() {
    CompiledRuleset r;
    r.topCardOnly = true;
    return r;
}

bool PlainPile(const CompiledPile& p) {
    return p.attachments.empty() && !p.attached && !p.autofill && !p.openWhenUncovered &&
           p.move == TopCardOnly();
}

} // namespace

FreecellShape FreecellShape::Of(const SolverRules& rules) {
    FreecellShape shape;
    if (rules.variant != SolverRules::Variant::Freecell || !rules.uniqueCards || rules.talon >= 0 ||
        rules.piles.size() > 64)
        return shape;
    CompiledRuleset cell;
    cell.maxCards = 1;
    CompiledRuleset foundation;
    foundation.ascending = foundation.sameSuit = foundation.startAce = true;
    const CompiledRuleset* column = nullptr;
    for (std::size_t i = 0; i < rules.piles.size(); ++i) {
        const CompiledPile& p = rules.piles[i];
        if (!PlainPile(p)) return shape;
        const uint64_t bit = uint64_t{1} << i;
        switch (p.kind) {
        case K::Freecell:
            if (!(p.build == cell)) return shape;
            shape.cells |= bit;
            break;
        case K::Foundation:
            if (!(p.build == foundation)) return shape;
            shape.foundations |= bit;
            break;
        case K::Tableau: {
            if (column && !(p.build == *column)) return shape;
            CompiledRuleset b = p.build;
            if (!b.descending || b.alternateColor == b.sameSuit) return shape;
            b.descending = b.alternateColor = b.sameSuit = b.startKing = false;
            if (!b.IsTrivial()) return shape;
            column = &p.build;
            shape.columns |= bit;
            break;
        }
        default:
            return shape;
        }
    }
    for (int i : rules.winPiles)
        if (rules.piles[i].kind != K::Foundation) return shape;
    if (!column || !shape.foundations) return shape;
    shape.kingsOnly = column->startKing;
    const CompiledPile& aColumn = rules.piles[std::countr_zero(shape.columns)];
    const CompiledPile& aFoundation = rules.piles[std::countr_zero(shape.foundations)];
    for (auto& holders : shape.onColumn)
        holders.fill(noValue);
    shape.onFoundation.fill(noValue);
    auto real = [](unsigned v) {
        return C::Rank(v) >= 1 && C::Rank(v) <= 13 && C::Suit(v) >= 1 && C::Suit(v) <= 4;
    };
    for (unsigned v = 0; v < 128; ++v) {
        if (!real(v)) continue;
        const uint8_t card = static_cast<uint8_t>(v);
        shape.startsColumn[v] = aColumn.MayStart(card);
        shape.startsFoundation[v] = aFoundation.MayStart(card);
        int holders = 0;
        for (unsigned x = 0; x < 128; ++x) {
            if (!real(x)) continue;
            const uint8_t below = static_cast<uint8_t>(x);
            if (aColumn.MayBuild(below, card)) {
                // More than two cards that could hold it: not a build down by one in colour or
                // suit after all.
                if (holders == 2) return shape;
                shape.onColumn[v][holders++] = below;
            }
            if (aFoundation.MayBuild(below, card)) {
                if (shape.onFoundation[v] != noValue) return shape;
                shape.onFoundation[v] = below;
            }
        }
    }
    shape.fits = true;
    return shape;
}

bool FreecellShape::AnyFaceDown(const SolverPosition& p) {
    const int n = p.Total();
    uint64_t down = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p.cards + i, 8);
        down |= w;
    }
    for (; i < n; ++i)
        down |= p.cards[i];
    return (down & 0x8080808080808080ull) != 0;
}

namespace {

// The empty places of a position, and how long a built run they carry between two columns.
struct Room {
    int cells = 0;
    int columns = 0;
    bool kingsOnly = false;

    // A built run's bottom card is its highest, so with kings-only columns no part of it but the
    // whole can rest on one: the free cells alone carry it. Otherwise each empty column doubles
    // what the cells carry. `to` is the target, not a place to park in.
    int Carry(const SolverPosition& p, const FreecellShape& shape, int to) const {
        int c = cells;
        int k = columns;
        if (to >= 0 && p.Count(to) == 0) {
            if (shape.IsCell(to)) --c;
            if (shape.IsColumn(to)) --k;
        }
        if (kingsOnly) return c + 1;
        return (c + 1) << std::min(k, 16);
    }
};

// Moves cards index.. of pile `from` onto the top of pile `to`, turning over only the cards
// between the two places once.
void Shift(SolverPosition& p, int from, int index, int to) {
    const int n = p.count[from] - index;
    if (n <= 0) return;
    uint8_t* c = p.cards;
    const int at = p.start[from] + index;
    if (from < to) {
        std::rotate(c + at, c + at + n, c + p.start[to] + p.count[to]);
        for (int q = from + 1; q <= to; ++q)
            p.start[q] = static_cast<uint8_t>(p.start[q] - n);
    } else {
        std::rotate(c + p.start[to] + p.count[to], c + at, c + at + n);
        for (int q = to + 1; q <= from; ++q)
            p.start[q] = static_cast<uint8_t>(p.start[q] + n);
    }
    p.count[from] = static_cast<uint8_t>(index);
    p.count[to] = static_cast<uint8_t>(p.count[to] + n);
}

} // namespace

bool SolverPlay::_shapedMoves(const SolverPosition& p, std::vector<SolverMove>& out) const {
    if (FreecellShape::AnyFaceDown(p)) return false;
    out.clear();
    Room room;
    room.kingsOnly = shape.kingsOnly;
    uint64_t empty = 0;
    // The pile whose top card each card value is, for the piles that take cards on their top.
    std::array<int8_t, 128> topOf;
    topOf.fill(-1);
    for (int i = 0; i < p.piles; ++i) {
        if (p.Count(i) == 0) {
            empty |= uint64_t{1} << i;
            room.cells += shape.IsCell(i);
            room.columns += shape.IsColumn(i);
        } else if (!shape.IsCell(i)) {
            topOf[p.Top(i) & 0x7F] = static_cast<int8_t>(i);
        }
    }
    const uint64_t emptyCells = empty & shape.cells;
    const uint64_t emptyColumns = empty & shape.columns;
    const uint64_t emptyFoundations = empty & shape.foundations;
    const int gate = room.Carry(p, shape, -1);
    const int carryOnto = gate;
    const int carryEmpty = emptyColumns ? room.Carry(p, shape, std::countr_zero(emptyColumns)) : 0;
    // What the engine's carrier could take at most with every empty place, as it bounds the runs
    // it tries from the top card.
    const int most = (room.cells + 1) << std::min(room.columns, 16);
    auto holders = [&](uint8_t card) {
        const unsigned v = card & 0x7F;
        uint64_t to = 0;
        for (uint8_t below : shape.onColumn[v])
            if (below != FreecellShape::noValue && topOf[below] >= 0 &&
                shape.IsColumn(topOf[below]))
                to |= uint64_t{1} << topOf[below];
        return to;
    };
    auto takers = [&](uint8_t card) {
        const unsigned v = card & 0x7F;
        uint64_t to = holders(card);
        const uint8_t below = shape.onFoundation[v];
        if (below != FreecellShape::noValue && topOf[below] >= 0 &&
            shape.IsFoundation(topOf[below]))
            to |= uint64_t{1} << topOf[below];
        if (shape.startsColumn[v]) to |= emptyColumns;
        if (shape.startsFoundation[v]) to |= emptyFoundations;
        return to;
    };
    auto push = [&out](int from, int index, uint64_t plain, uint64_t carried) {
        for (uint64_t to = plain | carried; to; to &= to - 1) {
            const int t = std::countr_zero(to);
            out.push_back({SolverMove::Kind::Move, static_cast<uint8_t>(from),
                           static_cast<uint8_t>(index), static_cast<uint8_t>(t),
                           (carried >> t & 1) != 0});
        }
    };
    for (int from = 0; from < p.piles; ++from) {
        const int count = p.Count(from);
        if (count == 0) continue;
        const uint64_t self = uint64_t{1} << from;
        const CompiledPile& source = rules.piles[from];
        const uint8_t* cards = p.Cards(from);
        const int top = count - 1;
        const bool column = shape.IsColumn(from);
        int runStart = top;
        if (column)
            while (runStart > 0 && source.MayBuild(cards[runStart - 1], cards[runStart]))
                --runStart;
        // A built run of two or more goes only onto a column, carried.
        for (int index = runStart; index < top; ++index) {
            const int n = count - index;
            if (n > gate) continue;
            const uint8_t first = cards[index];
            uint64_t to = holders(first) & ~self;
            if (n > carryOnto) to = 0;
            if (shape.startsColumn[first & 0x7F] && n <= carryEmpty) to |= emptyColumns;
            push(from, index, 0, to);
        }
        const uint8_t card = cards[top];
        const uint64_t plain = (takers(card) | emptyCells) & ~self;
        // A card leaving a free cell goes alone.
        if (shape.IsCell(from)) {
            push(from, top, plain, 0);
            continue;
        }
        uint64_t carried = 0;
        const int lowest = std::max(runStart, count - most);
        if (column) {
            // The longest part of the top run that a column takes and the places carry.
            for (int j = lowest; j < top; ++j) {
                if (count - j <= carryOnto) carried |= holders(cards[j]);
                if (shape.startsColumn[cards[j] & 0x7F] && count - j <= carryEmpty)
                    carried |= emptyColumns;
            }
        }
        // To or from a foundation a carried part is no built run: the engine's plan decides, as
        // the general moves ask it. Every pair of a part the target takes passes the target's
        // own pair rule, the top two cards' too.
        uint64_t planned = 0;
        if (count >= 2) {
            const uint8_t below = cards[top - 1] & 0x7F;
            const bool toFoundation = shape.onFoundation[card & 0x7F] == below;
            const bool toColumn =
                shape.onColumn[card & 0x7F][0] == below || shape.onColumn[card & 0x7F][1] == below;
            if (toFoundation) planned |= shape.foundations;
            if (toColumn && !column) planned |= shape.columns;
        }
        planned &= ~plain & ~self;
        if (planned) {
            uint64_t firsts[2] = {};
            for (int length = 1; length <= std::min(count, most); ++length) {
                uint8_t c = cards[count - length];
                firsts[(c & 0x7F) >> 6] |= uint64_t{1} << (c & 63);
            }
            for (; planned; planned &= planned - 1) {
                const int to = std::countr_zero(planned);
                const bool onto = p.Count(to) > 0;
                if (rules.piles[to].MayTakeAny(onto ? p.Top(to) : 0, onto, firsts) &&
                    _plan(p, from, top, to, nullptr))
                    carried |= uint64_t{1} << to;
            }
        }
        push(from, top, plain, carried & ~plain & ~self);
    }
    return true;
}

bool SolverPlay::HomeMoves(const SolverPosition& p, std::vector<SolverMove>& out) const {
    out.clear();
    if (!shape.fits || FreecellShape::AnyFaceDown(p)) return false;
    uint64_t empty = 0;
    std::array<int8_t, 128> foundationTop;
    foundationTop.fill(-1);
    for (uint64_t f = shape.foundations; f; f &= f - 1) {
        const int i = std::countr_zero(f);
        if (p.Count(i) == 0)
            empty |= uint64_t{1} << i;
        else
            foundationTop[p.Top(i) & 0x7F] = static_cast<int8_t>(i);
    }
    for (int from = 0; from < p.piles; ++from) {
        if (p.Count(from) == 0 || shape.IsFoundation(from)) continue;
        const unsigned v = p.Top(from) & 0x7F;
        uint64_t to = shape.startsFoundation[v] ? empty : 0;
        if (shape.onFoundation[v] != FreecellShape::noValue &&
            foundationTop[shape.onFoundation[v]] >= 0)
            to |= uint64_t{1} << foundationTop[shape.onFoundation[v]];
        for (; to; to &= to - 1)
            out.push_back({SolverMove::Kind::Move, static_cast<uint8_t>(from),
                           static_cast<uint8_t>(p.Count(from) - 1),
                           static_cast<uint8_t>(std::countr_zero(to)), false});
    }
    return true;
}

bool SolverPlay::_shapedPlay(SolverPosition& p, const SolverMove& m) const {
    if (m.kind != SolverMove::Kind::Move || m.deals != 0) return false;
    const int from = m.from;
    const int to = m.to;
    const int count = p.Count(from);
    if (m.index >= count) return false;
    int index = m.index;
    if (m.throughCells) {
        // Carried parts are judged by their faces.
        if (FreecellShape::AnyFaceDown(p)) return false;
        if (!shape.IsColumn(from) || !shape.IsColumn(to)) return _playPlanned(p, m);
        const CompiledPile& source = rules.piles[from];
        const CompiledPile& target = rules.piles[to];
        const uint8_t* cards = p.Cards(from);
        const int top = count - 1;
        int runStart = top;
        while (runStart > 0 && source.MayBuild(cards[runStart - 1], cards[runStart]))
            --runStart;
        Room room;
        room.kingsOnly = shape.kingsOnly;
        for (int i = 0; i < p.piles; ++i) {
            if (p.Count(i) != 0) continue;
            room.cells += shape.IsCell(i);
            room.columns += shape.IsColumn(i);
        }
        const int carry = room.Carry(p, shape, to);
        const bool onto = p.Count(to) > 0;
        auto takes = [&](uint8_t c) {
            return onto ? target.MayBuild(p.Top(to), c) : target.MayStart(c);
        };
        if (index < top) {
            if (index < runStart || !takes(cards[index]) || count - index > carry) return true;
        } else {
            const int most = (room.cells + 1) << std::min(room.columns, 16);
            index = -1;
            for (int j = std::max(runStart, count - most); j <= top && index < 0; ++j)
                if (takes(cards[j]) && count - j <= carry) index = j;
            // No plan: the engine makes no move either.
            if (index < 0) return true;
        }
    }
    Shift(p, from, index, to);
    // The engine turns up the card a move uncovers.
    if (p.Count(from) > 0) p.At(from, p.Count(from) - 1) &= static_cast<uint8_t>(~C::faceDown);
    if (!p.won && CheckWin(p)) p.won = true;
    touched[0] = from;
    touched[1] = to;
    return true;
}

bool SolverPlay::_playPlanned(SolverPosition& p, const SolverMove& m) const {
    // Every step takes a top card to a pile; none of them turns a card, refills a pile or moves
    // a card of its own accord here, and the places parked in are left as they were.
    if (!_plan(p, m.from, m.index, m.to, &planned)) return true;
    for (const Carry& s : planned) {
        const uint8_t c = p.TakeOne(s.from, p.Count(s.from) - 1);
        p.Put(s.to, &c, 1);
    }
    if (!p.won && CheckWin(p)) p.won = true;
    touched[0] = m.from;
    touched[1] = m.to;
    return true;
}

} // namespace SolitaireEngine
