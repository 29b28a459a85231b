#include "DealSolver.h"

#include "../game/SolGame.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

uint64_t HashBytes(const uint8_t* b, int n) {
    uint64_t h = 0x84222325CBF29CE4ull ^ static_cast<uint64_t>(n);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, b + i, 8);
        h = Mix(h ^ w) + 0x9E3779B97F4A7C15ull;
    }
    uint64_t tail = 0;
    for (int j = 0; i < n; ++i, j += 8)
        tail |= static_cast<uint64_t>(b[i]) << j;
    return Mix(h ^ tail ^ 0xD6E8FEB86659FD93ull);
}

} // namespace

std::string_view DealSolver::VerdictName(Verdict v) {
    switch (v) {
    case Verdict::Won:
        return "won";
    case Verdict::Lost:
        return "lost";
    default:
        return "unknown";
    }
}

DealSolver::DealSolver(const SolGame& game, Settings s)
    : rules(SolverRules::Compile(game)), play(rules), settings(s), seen(s.memoryCap / 2) {
    readable = SolverPlay::Read(game, start);
}

uint64_t DealSolver::Key(const SolverPosition& p) const {
    // A sum of per-pile terms: piles of one group share their term's salt, so swapping their
    // contents leaves the sum alone.
    uint64_t h = Mix(static_cast<uint64_t>(p.reshuffles) << 8 | p.baseRank);
    for (int i = 0; i < p.piles; ++i) {
        int group = rules.piles[i].group;
        uint64_t salt = group >= 0 ? 0x1000u + static_cast<uint64_t>(group) : i;
        int n = p.Count(i);
        uint64_t content;
        if (rules.piles[i].topOnly && n > 2)
            content = Mix(static_cast<uint64_t>(n) << 16 | p.Cards(i)[0] << 8 | p.Top(i)) + 7;
        else
            content = HashBytes(p.Cards(i), n);
        h += Mix(content ^ (salt * 0xA24BAED4963EE407ull));
    }
    return h;
}

int32_t DealSolver::_score(const SolverPosition& p) const {
    int32_t score = 0;
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules.piles[i];
        int n = p.Count(i);
        if (pile.kind == K::Foundation || pile.kind == K::Discard) score += 64 * n;
        if (n == 0 && (pile.kind == K::Tableau || pile.IsCell())) score += 6;
        const uint8_t* c = p.Cards(i);
        for (int j = 0; j < n; ++j) {
            if (!C::Open(c[j])) score -= 16;
            // Cards in suit order on the table are half a run already.
            if (rules.variant == SolverRules::Variant::Spider && j > 0 && C::Open(c[j - 1]) &&
                C::Suit(c[j]) == C::Suit(c[j - 1]) && C::Rank(c[j]) + 1 == C::Rank(c[j - 1]))
                score += 3;
        }
    }
    return score;
}

bool DealSolver::_safeToFoundation(const SolverPosition& p, const SolverMove& m) const {
    if (!rules.safeFoundationMoves || m.kind != SolverMove::Kind::Move || m.throughCells)
        return false;
    const CompiledPile& to = rules.piles[m.to];
    const CompiledPile& from = rules.piles[m.from];
    if (to.kind != K::Foundation) return false;
    bool source =
        from.kind == K::Tableau || from.IsCell() || from.kind == K::Reserve ||
        (from.kind == K::Waste && rules.talon >= 0 && rules.piles[rules.talon].dealCount == 1);
    if (!source || m.index + 1 != p.Count(m.from)) return false;
    uint8_t card = p.Top(m.from);
    int rank = C::Rank(card);
    if (rank <= 2) return true;
    // Every card that could ever want to lie on this one is on a foundation already.
    int height[5] = {};
    for (int i = 0; i < p.piles; ++i)
        if (rules.piles[i].kind == K::Foundation && p.Count(i) > 0)
            height[C::Suit(p.Cards(i)[0])] = p.Count(i);
    for (int s = 1; s <= 4; ++s) {
        if (s == C::Suit(card)) continue;
        bool sameColor = C::Color(C::Make(s, 1, true)) == C::Color(card);
        if (height[s] < (sameColor ? rank - 2 : rank - 1)) return false;
    }
    return true;
}

bool DealSolver::_forcedInQuickPass(const SolverMove& m) const {
    if (m.kind != SolverMove::Kind::Move || m.throughCells) return false;
    const CompiledPile& to = rules.piles[m.to];
    const CompiledPile& from = rules.piles[m.from];
    return to.kind == K::Foundation && from.kind != K::Foundation && to.build.ascending &&
           !to.build.descending && !to.build.ascendingOrDescending;
}

std::size_t DealSolver::_bytes() const {
    return seen.Bytes() + children.capacity() * sizeof(Child) + frames.capacity() * sizeof(Frame);
}

bool DealSolver::_expand(const SolverPosition& p, Pass pass) {
    play.Moves(p, moves);
    std::size_t begin = children.size();
    // One move without branching where it cannot lose the game (or, in the quick pass, where it
    // seldom does).
    for (const SolverMove& m : moves)
        if (_safeToFoundation(p, m) || (pass == Pass::Quick && _forcedInQuickPass(m))) {
            moves.assign(1, m);
            break;
        }
    for (const SolverMove& m : moves) {
        Child c{m, 0, p};
        play.Play(c.position, m);
        if (c.position.won) {
            winning = m;
            children.resize(begin);
            return true;
        }
        if (!seen.Insert(Key(c.position))) continue;
        c.score = _score(c.position);
        children.push_back(c);
    }
    std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(begin), children.end(),
                     [](const Child& a, const Child& b) { return a.score > b.score; });
    frames.push_back({begin, children.size(), begin});
    return false;
}

DealSolver::Verdict DealSolver::_search(Pass pass, uint64_t budget, Result& result) {
    seen.Clear();
    children.clear();
    frames.clear();
    seen.Insert(Key(start));
    uint64_t nodes = 0;
    auto finish = [&](Verdict v) {
        result.nodes += nodes;
        result.peakBytes = std::max(result.peakBytes, _bytes());
        return v;
    };
    auto won = [&]() {
        result.line.clear();
        for (const Frame& f : frames)
            result.line.push_back(children[f.next - 1].move);
        result.line.push_back(winning);
        return finish(Verdict::Won);
    };
    ++nodes;
    if (_expand(start, pass)) return won();
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.next == f.end) {
            children.resize(f.begin);
            frames.pop_back();
            continue;
        }
        if (nodes >= budget || seen.Full() || _bytes() > settings.memoryCap)
            return finish(Verdict::Unknown);
        ++nodes;
        const SolverPosition p = children[f.next++].position;
        if (_expand(p, pass)) return won();
    }
    return finish(seen.Full() ? Verdict::Unknown : Verdict::Lost);
}

DealSolver::Result DealSolver::Solve() {
    Result result;
    if (!rules.unsupported.empty() || !readable) {
        result.unsupported = readable ? rules.unsupported : "position too large";
        return result;
    }
    if (start.won || play.CheckWin(start)) {
        result.verdict = Verdict::Won;
        return result;
    }
    bool quick = false;
    for (const CompiledPile& p : rules.piles)
        if (p.kind == K::Foundation && p.build.ascending && !p.build.descending) quick = true;
    if (quick) {
        uint64_t quickBudget = std::max<uint64_t>(settings.nodeBudget / 10, 1);
        if (_search(Pass::Quick, quickBudget, result) == Verdict::Won) {
            result.verdict = Verdict::Won;
            return result;
        }
    }
    uint64_t left = settings.nodeBudget > result.nodes ? settings.nodeBudget - result.nodes : 0;
    result.verdict = _search(Pass::Complete, left, result);
    if (result.verdict != Verdict::Won) result.line.clear();
    children = {};
    frames = {};
    return result;
}

} // namespace SolitaireEngine
