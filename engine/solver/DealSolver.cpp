#include "DealSolver.h"

#include "../game/SolGame.h"
#include "SolverEvaluate.h"
#include "SolverSpider.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <optional>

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
    // The bytes left, little end first, in at most three loads.
    uint64_t tail = 0;
    int shift = 0;
    if (n - i >= 4) {
        uint32_t w;
        std::memcpy(&w, b + i, 4);
        tail = w;
        i += 4;
        shift = 32;
    }
    if (n - i >= 2) {
        tail |= static_cast<uint64_t>(b[i] | b[i + 1] << 8) << shift;
        i += 2;
        shift += 16;
    }
    if (n - i >= 1) tail |= static_cast<uint64_t>(b[i]) << shift;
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
    : DealSolver(game, s, std::make_shared<const SolverRules>(SolverRules::Compile(game))) {}

DealSolver::DealSolver(const SolGame& game, Settings s, std::shared_ptr<const SolverRules> compiled)
    : rules(std::move(compiled)), play(*rules), talon(play), purpose(play, talon), chain(*rules),
      pairing(*rules, s.memoryCap / 16), settings(s), seen(s.memoryCap / 2) {
    readable = SolverPlay::Read(game, start);
    remember = play.Shaped();
    if (SolverForty::Fits(*rules)) forty = std::make_unique<const SolverForty>(*rules);
    if (readable && SolverSafeHome::Fits(*rules, start))
        safeHome = std::make_unique<const SolverSafeHome>(*rules);
    if (readable && SolverBlocked::Fits(*rules, start))
        blocked = std::make_unique<const SolverBlocked>(*rules);
}

uint64_t DealSolver::_passTerm(const SolverPosition& p, int reshuffles) {
    return Mix(static_cast<uint64_t>(reshuffles) << 8 | p.baseRank);
}

bool DealSolver::_insert(const SolverPosition& p, uint64_t plain, uint16_t awaits) {
    // Seen with nothing to wait for, it was searched with every move, these among them.
    if (awaits && seen.Contains(plain)) return false;
    const uint64_t key = plain + (awaits ? Mix(awaits ^ 0x5EEDull) : 0);
    if (!seen.Insert(key)) return false;
    // The same position with fewer passes of the stock made can play every line this one can,
    // and more: it was searched, or will be, so this one need not be.
    if (rules->talon < 0 || rules->piles[rules->talon].maxRedeals <= 0) return true;
    const uint64_t rest = key - _passTerm(p, p.reshuffles);
    for (int r = 0; r < p.reshuffles; ++r)
        if (seen.Contains(rest + _passTerm(p, r))) return false;
    return true;
}

namespace {

// The free cell score that weighs how deep the cards the foundations want next lie.
FreecellScore Buried(int32_t depth) {
    FreecellScore buried;
    buried.buried = 4;
    buried.aboveLower = 3;
    buried.depth = depth;
    return buried;
}

} // namespace

std::vector<DealSolver::Turn> DealSolver::_turns() const {
    if (rules->variant != SolverRules::Variant::Freecell) return {};
    const FreecellScore buried = Buried(2);
    const Turn quick{buried, Pass::Quick};
    // Where an empty column takes only a king, the moves the quick pass leaves out are the ones
    // these deals most often need: every move first, the quick pass last.
    if (_emptyColumnsTakeKings()) {
        // Moves made weigh more here: the deals that need every move also need the shortest
        // way to the room they make.
        FreecellScore patient = buried;
        patient.depth = 12;
        return {{patient, Pass::Complete}, {FreecellScore{}, Pass::Complete}, quick};
    }
    // Where suits alone build, one quick search with no turns decides more deals in fewer nodes.
    if (rules->suitBuilds) return {};
    // Deals that one way gets lost in mostly fall to another within a few thousand nodes: the
    // buried score best first with the quick moves and, ignoring how far the line has come, with
    // every move; depth first; and a score that favours cards in order over cards buried.
    FreecellScore ordered;
    ordered.inOrder = 4;
    ordered.aboveLower = 6;
    return {
        quick, {Buried(0), Pass::Complete}, {buried, Pass::Complete, true}, {ordered, Pass::Quick}};
}

bool DealSolver::_mixedTurns() const {
    return rules->variant == SolverRules::Variant::Freecell && !rules->suitBuilds &&
           !_emptyColumnsTakeKings();
}

bool DealSolver::_emptyColumnsTakeKings() const {
    for (const CompiledPile& p : rules->piles)
        if (p.kind == K::Tableau && !p.build.startKing) return false;
    return true;
}

uint64_t DealSolver::_pileTerm(const SolverPosition& p, int i) const {
    const CompiledPile& pile = rules->piles[i];
    uint64_t salt = pile.group >= 0 ? 0x1000u + static_cast<uint64_t>(pile.group) : i;
    int n = p.Count(i);
    uint64_t content;
    if (pile.topOnly && n > 0) {
        // The cards below the top are never read again: the count, what the build rule reads of
        // the top card and the base rank the bottom card sets are all that matter.
        uint64_t bottom = rules->tracksBaseRank ? C::Rank(p.Cards(i)[0]) : 0;
        content = Mix(static_cast<uint64_t>(n) << 16 | bottom << 8 | (p.Top(i) & pile.topMask)) + 7;
    } else
        content = HashBytes(p.Cards(i), n);
    return Mix(content ^ (salt * 0xA24BAED4963EE407ull));
}

uint64_t DealSolver::Key(const SolverPosition& p) const {
    // A sum of per-pile terms: piles of one group share their term's salt, so swapping their
    // contents leaves the sum alone.
    uint64_t h = _passTerm(p, p.reshuffles);
    for (int i = 0; i < p.piles; ++i)
        if (!talon.Holds(i)) h += _pileTerm(p, i);
    if (talon.Active()) {
        uint8_t sequence[SolverPosition::maxCards];
        int split = 0;
        int n = talon.Arrangement(p, sequence, split);
        h += Mix(HashBytes(sequence, n) ^
                 (static_cast<uint64_t>(split + 2) * 0x9FB21C651E98DF25ull));
    }
    return h;
}

uint64_t DealSolver::Parent::Term(const DealSolver& solver, int pile) {
    if (!(known >> pile & 1)) {
        terms[pile] = solver._pileTerm(p, pile);
        known |= uint64_t{1} << pile;
    }
    return terms[pile];
}

int32_t DealSolver::Parent::Part(const DealSolver& solver, int pile) {
    if (!(scored >> pile & 1)) {
        parts[pile] = solver.scorer->Pile(*solver.rules, p, pile, wanted);
        scored |= uint64_t{1} << pile;
    }
    return parts[pile];
}

uint64_t DealSolver::_keyAfter(Parent& parent, const SolverPosition& next) const {
    const SolverPosition& p = parent.p;
    int a = -1;
    int b = -1;
    if (!play.Touched(a, b) || talon.Holds(a) || talon.Holds(b) || a == b ||
        next.reshuffles != p.reshuffles || next.baseRank != p.baseRank)
        return Key(next);
    if (!parent.key) parent.key = Key(p);
    return *parent.key - parent.Term(*this, a) - parent.Term(*this, b) + _pileTerm(next, a) +
           _pileTerm(next, b);
}

int32_t DealSolver::_scoreAfter(Parent& parent, const SolverPosition& next) const {
    int a = -1;
    int b = -1;
    if (!scorer || forty || !play.Touched(a, b) || a == b ||
        rules->piles[a].kind == K::Foundation || rules->piles[b].kind == K::Foundation)
        return _score(next);
    // The foundations are as they were, and so are the cards they take next.
    const SolverPosition& p = parent.p;
    if (!parent.score) parent.score = (*scorer)(*rules, p);
    if (!parent.wantedKnown) {
        scorer->Foundations(*rules, p, parent.wanted);
        parent.wantedKnown = true;
    }
    return *parent.score - scorer->Pile(*rules, p, a, parent.wanted) -
           scorer->Pile(*rules, p, b, parent.wanted) +
           scorer->Pile(*rules, next, a, parent.wanted) +
           scorer->Pile(*rules, next, b, parent.wanted);
}

int32_t DealSolver::_score(const SolverPosition& p) const {
    if (forty) return forty->Score(p);
    if (scorer) return (*scorer)(*rules, p);
    if (rules->variant == SolverRules::Variant::Spider)
        return SolverSpider::Score(*rules, start, p);
    int32_t score = 0;
    for (int i = 0; i < p.piles; ++i) {
        const CompiledPile& pile = rules->piles[i];
        int n = p.Count(i);
        if (pile.kind == K::Foundation || pile.kind == K::Discard) score += 64 * n;
        if (n == 0 && (pile.kind == K::Tableau || pile.IsCell())) score += 12;
        // A stock that is dealt once keeps its cards as choices still to come; where each card
        // it deals starts a new chain on the foundation, one is worth nearly a card played.
        if (i == rules->talon && pile.maxRedeals == 0) score += (chain.Applies() ? 48 : 4) * n;
        const uint8_t* c = p.Cards(i);
        // A stock dealt round and round hides nothing: every card in it can be had by dealing.
        const bool hides = !(i == rules->talon && talon.Active());
        int lowest = 14;
        for (int j = 0; j < n; ++j) {
            if (hides && !C::Open(c[j])) score -= 16;
            int rank = C::Rank(c[j]);
            // A card above a lower one must move before that one can be played out.
            if (rules->ascendingFoundations && pile.kind == K::Tableau && rank > lowest) score -= 6;
            lowest = std::min(lowest, rank);
        }
    }
    return score;
}

bool DealSolver::_safeToFoundation(const SolverPosition& p, const SolverMove& m) const {
    if (safeHome) return safeHome->Safe(p, m);
    if (!rules->safeFoundationMoves || m.kind != SolverMove::Kind::Move || m.throughCells)
        return false;
    const CompiledPile& to = rules->piles[m.to];
    const CompiledPile& from = rules->piles[m.from];
    if (to.kind != K::Foundation) return false;
    bool source =
        from.kind == K::Tableau || from.IsCell() || from.kind == K::Reserve ||
        (from.kind == K::Waste && rules->talon >= 0 && rules->piles[rules->talon].dealCount == 1);
    if (!source || m.index + 1 != p.Count(m.from)) return false;
    uint8_t card = p.Top(m.from);
    int rank = C::Rank(card);
    if (rank <= 2 || rules->suitBuilds) return true;
    // Every card that could ever want to lie on this one is on a foundation already.
    int height[5] = {};
    for (int i = 0; i < p.piles; ++i)
        if (rules->piles[i].kind == K::Foundation && p.Count(i) > 0)
            height[C::Suit(p.Cards(i)[0])] = p.Count(i);
    for (int s = 1; s <= 4; ++s) {
        if (s == C::Suit(card)) continue;
        bool sameColor = C::Color(C::Make(s, 1, true)) == C::Color(card);
        if (height[s] < (sameColor ? rank - 2 : rank - 1)) return false;
    }
    return true;
}

bool DealSolver::_deadCard(const SolverPosition& p) const {
    if (pairing.Lost(p)) return true;
    if (chain.Applies()) return chain.Lost(p);
    if (!rules->oneFoundationByRank) return false;
    const int f = rules->firstFoundation;
    if (p.Count(f) == 0) return false;
    // The cards still to come, by rank: every one will lie on the foundation at some time.
    int left[15] = {};
    for (int i = 0; i < p.piles; ++i)
        if (i != f)
            for (uint8_t c : p.Pile(i))
                ++left[C::Rank(c)];
    const int top = C::Rank(p.Top(f));
    for (int i = 0; i < p.piles; ++i) {
        if (i == f || i == rules->talon) continue;
        // Cards beneath a card in its own pile leave after it, so they cannot take it.
        int below[15] = {};
        const int n = p.Count(i);
        const uint8_t* c = p.Cards(i);
        for (int j = 0; j < n; ++j) {
            int r = C::Rank(c[j]);
            int ways = left[r - 1] - below[r - 1] + left[r + 1] - below[r + 1];
            // The foundation's top takes only the card that leaves next.
            if (j == n - 1 && (top == r - 1 || top == r + 1)) ++ways;
            if (ways == 0) return true;
            ++below[r];
        }
    }
    return false;
}

bool DealSolver::_relocation(const SolverPosition& p, const SolverMove& m) const {
    if (m.kind != SolverMove::Kind::Move || m.index == 0) return false;
    const CompiledPile& to = rules->piles[m.to];
    if (to.kind == K::Foundation || to.kind == K::Discard) return false;
    const CompiledPile& from = rules->piles[m.from];
    if (from.kind != K::Tableau) return false;
    const uint8_t* c = p.Cards(m.from) + m.index - 1;
    if (!C::Open(c[0]) || !from.MayBuild(c[0], c[1])) return false;
    // The run already lies in order on the card below it: moving it turns up nothing.
    CompiledRuleset run = from.move;
    run.topCardOnly = run.entireColumn = run.emptyLinks = false;
    return SolverEvaluate::Evaluate(run, c, 2);
}

bool DealSolver::_takenBack(const SolverMove& m, Pass pass) {
    if (m.kind != SolverMove::Kind::Move || rules->piles[m.from].kind != K::Foundation ||
        rules->piles[m.to].kind == K::Foundation)
        return false;
    // Left out for good where suits alone build (see suitBuilds). In a free cell game built by
    // colour, a card taken back may hold one of the other colour: the quick pass gives that up.
    if (rules->suitBuilds) return true;
    if (pass != Pass::Quick || rules->variant != SolverRules::Variant::Freecell) return false;
    pruned = true;
    return true;
}

bool DealSolver::_idle(const SolverPosition& p, const SolverMove& m) const {
    return rules->variant == SolverRules::Variant::Spider && SolverSpider::Idle(*rules, p, m);
}

bool DealSolver::_forcedInQuickPass(const SolverMove& m) const {
    if (m.kind != SolverMove::Kind::Move || m.throughCells) return false;
    const CompiledPile& to = rules->piles[m.to];
    const CompiledPile& from = rules->piles[m.from];
    return to.kind == K::Foundation && from.kind != K::Foundation && to.build.ascending &&
           !to.build.descending && !to.build.ascendingOrDescending;
}

std::size_t DealSolver::_bytes() const {
    return seen.Bytes() + pairing.Bytes() + entries.capacity() * sizeof(Entry) +
           frames.capacity() * sizeof(Frame) + nodes.capacity() * sizeof(Node) + arena.capacity() +
           queue.capacity() * sizeof(queue[0]);
}

void DealSolver::_setLimits() {
    // The table of seen positions has half; the rest is shared out here. The buffers grow as a
    // search needs them, so that a deal decided in a few nodes costs a few nodes' memory.
    const std::size_t share = settings.memoryCap / 2 - pairing.CapBytes();
    limits = {share / 2, share / 8 / sizeof(Node), share / 8 / sizeof(queue[0]),
              share / 8 / sizeof(Entry), share / 8 / sizeof(Frame)};
}

namespace {

// Room for `room` more elements without growing past `limit`, which every buffer's capacity
// stays within.
template <class T> bool Room(std::vector<T>& v, std::size_t room, std::size_t limit) {
    if (v.size() + room > limit) return false;
    if (v.size() + room > v.capacity())
        v.reserve(std::min(limit, std::max(v.capacity() * 2, v.size() + room)));
    return true;
}

// Room for the successors of one more position in every buffer.
constexpr std::size_t successorRoom = 512;

} // namespace

bool DealSolver::_makeRoom() {
    const std::size_t room = successorRoom;
    return !seen.Full() &&
           Room(arena, room * (SolverPosition::packedMax + (remember ? knownBytes : 0)),
                limits.arena) &&
           Room(nodes, room, limits.nodes) && Room(queue, room, limits.queue) &&
           Room(entries, room, limits.entries) && Room(frames, 1, limits.frames);
}

bool DealSolver::_full() const {
    const std::size_t room = successorRoom;
    return seen.Full() ||
           arena.size() + room * (SolverPosition::packedMax + (remember ? knownBytes : 0)) >
               limits.arena ||
           nodes.size() + room > limits.nodes || queue.size() + room > limits.queue ||
           entries.size() + room > limits.entries || frames.size() + 1 > limits.frames;
}

bool DealSolver::_swap(const SolverPosition& p, const SolverMove& m) const {
    if (!remember || m.kind != SolverMove::Kind::Move || p.Count(m.to) != 0) return false;
    const CompiledPile& from = rules->piles[m.from];
    const CompiledPile& to = rules->piles[m.to];
    if (from.group < 0 || from.group != to.group) return false;
    // A foundation holds its suit from the ace up, so whatever of it an empty one takes starts at
    // the ace: all of it.
    return m.index == 0 || from.kind == K::Foundation;
}

bool DealSolver::_single(const SolverPosition& p, Pass pass, std::vector<SolverMove>& list,
                         bool homeOnly) {
    // One move without branching where it cannot lose the game (or, in the quick pass, where it
    // seldom does).
    for (const SolverMove& m : list) {
        bool safe = _safeToFoundation(p, m);
        if (safe || (pass == Pass::Quick && _forcedInQuickPass(m))) {
            // Moves home alone do not tell whether another move was left out.
            if (!safe && (homeOnly || list.size() > 1)) pruned = true;
            list.assign(1, m);
            return true;
        }
    }
    return false;
}

bool DealSolver::_successors(const SolverPosition& p, uint16_t awaits, Pass pass,
                             std::vector<Entry>& out, std::vector<uint8_t>& into,
                             std::optional<uint64_t> key, std::optional<int32_t> score) {
    // Only a move home can be played alone, so where those can be listed by themselves the
    // others are listed only when none of them is. A position that waits for a move has a line
    // on with that move next, not necessarily one with the safe move first: nothing is played
    // alone there.
    const bool homeListed = !awaits && play.HomeMoves(p, moves);
    bool single = homeListed && _single(p, pass, moves, true);
    if (!single) {
        play.Moves(p, moves);
        if (!homeListed && !awaits) single = _single(p, pass, moves, false);
    }
    if (const SolverMove* forced = moves.size() > 1 ? pairing.Forced(p, moves) : nullptr)
        moves.assign(1, SolverMove(*forced));
    if (!single) talon.Expand(p, moves);
    SolverPosition next;
    Parent parent{p};
    parent.key = key;
    parent.score = score;
    for (const SolverMove& m : moves) {
        if (pass == Pass::Quick &&
            ((_relocation(p, m) && !(forty && forty->KeepsRelocation(m))) || _idle(p, m))) {
            pruned = true;
            continue;
        }
        if (_takenBack(m, pass) || !SolverPurpose::Serves(awaits, m) || _swap(p, m)) continue;
        next = p;
        play.Play(next, m);
        if (next.won) {
            winning = m;
            return true;
        }
        // A move played alone because it is safe must not be left out as well.
        if (!single && purpose.Pointless(p, m, next)) continue;
        const uint16_t waits = single ? 0 : purpose.Awaits(p, m, next);
        const uint64_t nextKey = _keyAfter(parent, next);
        if (!_insert(next, nextKey, waits) || _deadCard(next)) continue;
        const int32_t nextScore = _scoreAfter(parent, next);
        const std::size_t at = _store(into, next, nextKey, nextScore);
        out.push_back({m, waits, nextScore, static_cast<uint32_t>(at)});
    }
    return false;
}

std::size_t DealSolver::_store(std::vector<uint8_t>& into, const SolverPosition& p, uint64_t key,
                               std::optional<int32_t> score) const {
    const std::size_t at = into.size();
    const std::size_t known = remember ? knownBytes : 0;
    into.resize(at + known + SolverPosition::packedMax);
    if (remember) {
        // No score is the lowest one, which no position scores.
        const int32_t value = score.value_or(INT32_MIN);
        std::memcpy(into.data() + at, &key, 8);
        std::memcpy(into.data() + at + 8, &value, 4);
    }
    into.resize(at + known + static_cast<std::size_t>(p.Pack(into.data() + at + known)));
    return at;
}

void DealSolver::_load(const uint8_t* at, SolverPosition& p, std::optional<uint64_t>& key,
                       std::optional<int32_t>& score) const {
    key.reset();
    score.reset();
    if (remember) {
        uint64_t k;
        int32_t value;
        std::memcpy(&k, at, 8);
        std::memcpy(&value, at + 8, 4);
        key = k;
        if (value != INT32_MIN) score = value;
        at += knownBytes;
    }
    p.Unpack(at);
}

void DealSolver::_bestFirstStart() {
    seen.Clear();
    nodes.clear();
    arena.clear();
    entries.clear();
    const uint64_t key = Key(start);
    seen.Insert(key);
    queue.clear();
    nodes.push_back({-1, {}, 0, 0, static_cast<uint32_t>(_store(arena, start, key, std::nullopt))});
    sequence = 0;
    _push(0, 0);
    pruned = false;
}

void DealSolver::_push(int32_t score, int32_t node) {
    // Best score first; among equals the newest, so that a plateau is searched depth first.
    queue.push_back({static_cast<int64_t>(score) << 32 | (sequence++ & 0xFFFFFFFF), node});
    std::push_heap(queue.begin(), queue.end());
}

DealSolver::Verdict DealSolver::_bestFirst(uint64_t budget, Pass pass, Result& result) {
    uint64_t expanded = 0;
    Verdict verdict = Verdict::Unknown;
    SolverPosition p;
    while (true) {
        // Every position reached was expanded with no move left out: the search was complete.
        if (queue.empty()) {
            if (!pruned && !seen.Full()) verdict = Verdict::Lost;
            break;
        }
        if (expanded >= budget || !_makeRoom() || _cancelled()) break;
        std::pop_heap(queue.begin(), queue.end());
        int32_t id = queue.back().second;
        queue.pop_back();
        std::optional<uint64_t> key;
        std::optional<int32_t> score;
        _load(arena.data() + nodes[id].offset, p, key, score);
        ++expanded;
        entries.clear();
        if (_successors(p, nodes[id].awaits, pass, entries, arena, key, score)) {
            result.line.assign(1, winning);
            for (int32_t n = id; nodes[n].parent >= 0; n = nodes[n].parent)
                result.line.push_back(nodes[n].move);
            std::reverse(result.line.begin(), result.line.end());
            _spellDeals(result.line);
            verdict = Verdict::Won;
            break;
        }
        // The first move in the game's order is pushed last: it wins the ties.
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            const uint16_t depth = static_cast<uint16_t>(std::min(nodes[id].depth + 1, 0xFFFF));
            nodes.push_back({id, e->move, depth, e->awaits, e->offset});
            const int32_t cost = scorer ? scorer->depth * depth : 0;
            _push(e->score - cost, static_cast<int32_t>(nodes.size() - 1));
        }
    }
    result.nodes += expanded;
    result.peakBytes = std::max(result.peakBytes, _bytes());
    return verdict;
}

DealSolver::Verdict DealSolver::_depthFirst(uint64_t budget, Result& result) {
    seen.Clear();
    entries.clear();
    frames.clear();
    arena.clear();
    seen.Insert(Key(start));
    uint64_t expanded = 0;
    auto finish = [&](Verdict v) {
        result.nodes += expanded;
        result.peakBytes = std::max(result.peakBytes, _bytes());
        return v;
    };
    auto won = [&]() {
        result.line.clear();
        for (const Frame& f : frames)
            result.line.push_back(entries[f.next - 1].move);
        result.line.push_back(winning);
        _spellDeals(result.line);
        return finish(Verdict::Won);
    };
    auto open = [&](const SolverPosition& p, uint16_t awaits, std::optional<uint64_t> key,
                    std::optional<int32_t> score) {
        std::size_t mark = arena.size();
        std::size_t begin = entries.size();
        if (_successors(p, awaits, Pass::Complete, entries, arena, key, score)) return true;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(begin), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        frames.push_back({begin, entries.size(), begin, mark});
        return false;
    };
    if (budget == 0 || !_makeRoom()) return finish(Verdict::Unknown);
    ++expanded;
    if (open(start, 0, std::nullopt, std::nullopt)) return won();
    SolverPosition p;
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.next == f.end) {
            entries.resize(f.begin);
            arena.resize(f.arenaMark);
            frames.pop_back();
            continue;
        }
        // Growing the buffers moves the frames: the top one is read again after.
        if (expanded >= budget || !_makeRoom() || _cancelled()) return finish(Verdict::Unknown);
        ++expanded;
        const Entry& e = entries[frames.back().next++];
        const uint16_t awaits = e.awaits;
        std::optional<uint64_t> key;
        std::optional<int32_t> score;
        _load(arena.data() + e.offset, p, key, score);
        if (open(p, awaits, key, score)) return won();
    }
    return finish(seen.Full() ? Verdict::Unknown : Verdict::Lost);
}

void DealSolver::_spellDeals(std::vector<SolverMove>& line) {
    std::size_t deals = 0;
    for (const SolverMove& m : line)
        deals += m.deals;
    if (deals == 0) return;
    std::vector<SolverMove> spelt;
    spelt.reserve(line.size() + deals);
    for (SolverMove m : line) {
        spelt.insert(spelt.end(), m.deals, SolverMove{SolverMove::Kind::Deal, 0, 0, 0, false});
        m.deals = 0;
        spelt.push_back(m);
    }
    line = std::move(spelt);
}

DealSolver::Verdict DealSolver::_quickRounds(uint64_t budget, Result& result) {
    // One way of searching alone gets lost on some deals that another solves at once: they take
    // turns, from scratch, each round of turns with twice the nodes of the one before, so that
    // a deal costs at most a few times what its best way needs.
    const std::vector<Turn> turns = _turns();
    resumable = true;
    if (turns.empty()) {
        _bestFirstStart();
        return _bestFirst(budget, Pass::Quick, result);
    }
    const uint64_t begin = result.nodes;
    uint64_t share = std::max<uint64_t>(firstShare, 1);
    // A quick turn that emptied its queue has seen every position the quick moves reach,
    // whatever the order: the quick turns after it would only repeat it.
    bool quickDone = false;
    Verdict v = Verdict::Unknown;
    const bool complete = std::any_of(turns.begin(), turns.end(),
                                      [](const Turn& t) { return t.pass == Pass::Complete; });
    for (std::size_t turn = 0;; ++turn) {
        const Turn& t = turns[turn % turns.size()];
        if (quickDone && !complete) break;
        if (!(t.pass == Pass::Quick && quickDone)) {
            scorer = &t.score;
            const uint64_t used = result.nodes - begin;
            resumable = !t.deep;
            if (t.deep) {
                v = _depthFirst(std::min(share, budget - used), result);
            } else {
                _bestFirstStart();
                v = _bestFirst(std::min(share, budget - used), t.pass, result);
                if (t.pass == Pass::Quick && queue.empty()) quickDone = true;
            }
            if (v != Verdict::Unknown || _full() || _cancelled() || result.nodes - begin >= budget)
                break;
        }
        if (turn % turns.size() + 1 == turns.size()) share *= 2;
    }
    scorer = nullptr;
    return v;
}

uint64_t DealSolver::_left(const Result& result) const {
    return settings.nodeBudget > result.nodes ? settings.nodeBudget - result.nodes : 0;
}

DealSolver::Result DealSolver::Solve() {
    Result result;
    if (!rules->unsupported.empty() || !readable) {
        result.unsupported = readable ? rules->unsupported : "position too large";
        return result;
    }
    // A card that can never leave its column decides the deal before any search.
    if (blocked && blocked->Lost(start)) {
        result.verdict = Verdict::Lost;
        result.nodes = 1;
        return result;
    }
    // Half the budget at most for the first pass: a deal it cannot win still gets a complete
    // search. The first pass proves a deal lost only when it left no move out.
    _setLimits();
    // Where empty columns take only kings and suits do not build alone, the depth-first search
    // from scratch wins most deals the first pass leaves within a few thousand nodes, far sooner
    // than the last turn's best-first search would by going on: it gets the last third.
    const bool deepLast = rules->variant == SolverRules::Variant::Freecell && !rules->suitBuilds &&
                          _emptyColumnsTakeKings();
    uint64_t quickBudget =
        std::max<uint64_t>(deepLast ? settings.nodeBudget / 3 * 2 : settings.nodeBudget / 2, 1);
    // The turns decide nearly every deal they can within a few thousand nodes each: most of the
    // budget is kept for the complete search after them.
    if (_mixedTurns()) quickBudget = std::max<uint64_t>(settings.nodeBudget / 16, 1);
    Verdict quick = _quickRounds(quickBudget, result);
    // A quick pass that left no move out has searched completely so far (games without a
    // shortcut to take, such as the ones where cards only leave the table): it goes on with
    // every move instead of starting over, which would spend the rest of the budget on the
    // positions it has already seen.
    if (quick == Verdict::Unknown && !_full() && !_cancelled()) {
        if (_mixedTurns()) {
            // Best first from scratch with every move: a few deals need a long search that the
            // turns' shares never reach, and it is complete, so an empty queue proves the loss.
            const FreecellScore straight = Buried(0);
            scorer = &straight;
            _bestFirstStart();
            quick = _bestFirst(_left(result), Pass::Complete, result);
            scorer = nullptr;
        } else if (!pruned && !deepLast && resumable) {
            quick = _bestFirst(_left(result), Pass::Complete, result);
        }
    }
    if (quick != Verdict::Unknown) {
        result.verdict = quick;
    } else {
        result.verdict = _depthFirst(_left(result), result);
        if (result.verdict != Verdict::Won) result.line.clear();
    }
    entries = {};
    frames = {};
    arena = {};
    nodes = {};
    queue = {};
    return result;
}

} // namespace SolitaireEngine
