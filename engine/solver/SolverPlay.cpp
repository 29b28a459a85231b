/*
 * Plays a solitaire game on compact positions. Read turns a live game into a SolverPosition, Moves
 * lists what the player may do from one, and Play makes a move on it in place. A played move or
 * deal puts follow-up steps on a shared queue, and _settle works through that queue, letting
 * _onUpdate add more steps after each one and testing for a win. The const methods reuse mutable
 * buffers, so one instance cannot serve two threads at once.
 */
#include "SolverPlay.h"

#include "../game/SolGame.h"
#include "SolverEvaluate.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;
namespace C = SolverCard;
using namespace SolverEvaluate;

} // namespace

// The rules are held by reference and must outlive this object. Both lists are filled in pile
// order, which is also the order in which _onUpdate acts on them.
SolverPlay::SolverPlay(const SolverRules& rules) : rules(rules), shape(FreecellShape::Of(rules)) {
    for (int i = 0; i < static_cast<int>(rules.piles.size()); ++i) {
        const CompiledPile& pile = rules.piles[i];
        // A pile with no attachments has no source to refill from, so it is left out.
        if (pile.autofill && !pile.attachments.empty()) refilling.push_back(i);
        if (pile.openWhenUncovered) opening.push_back(i);
    }
}

// Neither `deals` nor `throughCells` shows in the text: a move with deals = 2 reads the same as
// one with none, so the caller has to write those deals out itself.
std::string SolverMove::Command() const {
    if (kind == Kind::Deal) return "deal";
    return "move " + std::to_string(from) + " " + std::to_string(index) + " " + std::to_string(to);
}

// On false, `into` may be partly filled and must not be used.
bool SolverPlay::Read(const SolGame& game, SolverPosition& into) {
    into = SolverPosition{};
    if (game.stacks.size() > static_cast<std::size_t>(SolverPosition::maxPiles)) return false;
    into.piles = static_cast<uint8_t>(game.stacks.size());
    int at = 0;
    for (std::size_t i = 0; i < game.stacks.size(); ++i) {
        const SolStack& pile = *game.stacks[i];
        into.start[i] = static_cast<uint8_t>(at);
        if (at + pile.Count() > SolverPosition::maxCards) return false;
        for (const CardRef& c : pile.cards) {
            int suit = static_cast<int>(c->suit);
            int rank = static_cast<int>(c->rank);
            // A blank card ends every run in the engine; no deal makes one.
            if (suit < 1 || suit > 4 || rank < 1 || rank > 13) return false;
            into.cards[at++] = C::Make(suit, rank, c->open);
        }
        into.count[i] = static_cast<uint8_t>(pile.Count());
    }
    // The entry past the last pile holds the number of cards in all; Total() reads it, and Take
    // and Put depend on it to shift the cards behind a pile.
    into.start[into.piles] = static_cast<uint8_t>(at);
    // With unlimited redeals the count stays 0, so positions that differ only in passes made
    // compare as equal. The cap keeps the value within int16_t.
    if (const Talon* talon = game.FindStack<Talon>(); talon && talon->maxRedeals != -1)
        into.reshuffles = static_cast<int16_t>(std::min<int32_t>(talon->reshuffleCount, 30000));
    if (const Foundation* f = game.FindStack<Foundation>())
        into.baseRank = static_cast<uint8_t>(f->baseRank);
    // A game already won is not marked here; the flag is set by the win test that follows a played
    // step or deal.
    into.won = false;
    return true;
}

// A pile without attachments counts as uncovered.
bool SolverPlay::_uncovered(const SolverPosition& p, int pile) const {
    for (int a : rules.piles[pile].attachments)
        if (p.Count(a) > 0) return false;
    return true;
}

bool SolverPlay::CanMove(const SolverPosition& p, int from, int index) const {
    if (rules.variant == SolverRules::Variant::Freecell) return _freecellCanMove(p, from, index);
    return _pileCanMove(p, from, index);
}

bool SolverPlay::_pileCanMove(const SolverPosition& p, int from, int index) const {
    const CompiledPile& pile = rules.piles[from];
    int count = p.Count(from);
    if (index < 0 || index >= count) return false;
    const uint8_t* cards = p.Cards(from);
    if (!C::Open(cards[index])) return false;
    const CompiledRuleset& r = pile.move;
    // Under singleCardOnly the chosen card is judged alone, even with cards on top of it, because
    // _moveAndBuild will lift just that one out of the pile.
    int n = r.singleCardOnly ? 1 : count - index;
    return _evaluateMove(p, from, cards + index, n);
}

// `n` is the size of the lifted run. In a pile of 5, lifting from index 2 gives n = 3, which
// entireColumn refuses because 3 is not 5, and topCardOnly refuses because it is more than one
// card.
bool SolverPlay::_evaluateMove(const SolverPosition& p, int from, const uint8_t* s, int n) const {
    const CompiledRuleset& r = rules.piles[from].move;
    if (r.topCardOnly && n >= 2) return false;
    if (r.emptyLinks && !_uncovered(p, from)) return false;
    if (r.entireColumn && n != p.Count(from)) return false;
    return Evaluate(r, s, n);
}

bool SolverPlay::_evaluate(const CompiledRuleset& r, const uint8_t* s, int n) const {
    return Evaluate(r, s, n);
}

bool SolverPlay::_pileCanBuild(const SolverPosition& p, int to, const uint8_t* run, int n) const {
    const CompiledPile& pile = rules.piles[to];
    int count = p.Count(to);
    if (n > 0 && !(count > 0 ? pile.MayBuild(p.Top(to), run[0]) : pile.MayStart(run[0])))
        return false;
    // A rule that judges only the first arriving card would let a broken run onto the top.
    bool firstCardOnly =
        pile.build.wrapKingAce || pile.build.startBaseCard || pile.build.firstCardOnly;
    if (pile.kind == K::Foundation && count > 0 && firstCardOnly && n > 1) return false;
    if (count > 0) {
        uint8_t top = p.Top(to);
        if (!C::Open(top)) return false;
        // The top card and the arriving run are judged as one sequence, hence the extra place. A
        // run of 2 landing on a pile of 3 gives 3 judged cards, while the pile's own count of 3 is
        // passed separately.
        uint8_t judged[SolverPosition::maxCards + 1];
        judged[0] = top;
        std::copy(run, run + n, judged + 1);
        return EvaluateBuild(pile.build, judged, n + 1, count);
    }
    // Only a foundation that starts on the base card gets a base rank; other piles pass 0. The
    // position's own baseRank is also 0 while no base has been set.
    int base = pile.kind == K::Foundation && pile.build.startBaseCard ? p.baseRank : 0;
    return EvaluateStart(pile.build, run, n, base);
}

bool SolverPlay::CanBuild(const SolverPosition& p, int to, const uint8_t* run, int n,
                          int from) const {
    if (rules.variant == SolverRules::Variant::Pairing && rules.piles[to].IsCell() &&
        !_uncovered(p, to))
        return false;
    // The free cell game lets a group go as one only where the source's move rule allows it.
    if (rules.variant == SolverRules::Variant::Freecell && n > 1 && !_evaluateMove(p, from, run, n))
        return false;
    // Must agree with _moveAndBuild, which carries one card from such a pile: a run of 4 offered
    // by Moves is tested as its first card alone.
    if (rules.piles[from].move.singleCardOnly && n > 1) n = 1;
    return _pileCanBuild(p, to, run, n);
}

bool SolverPlay::CanDeal(const SolverPosition& p) const {
    if (rules.talon < 0) return false;
    const CompiledPile& t = rules.piles[rules.talon];
    // This comes before the stock is looked at, so an empty attachment blocks turning the waste
    // over as well as dealing cards.
    if (t.deal.noEmptyLinks)
        for (int a : t.attachments)
            if (p.Count(a) == 0) return false;
    if (t.attachments.empty()) return false;
    if (p.Count(rules.talon) > 0) return true;
    // With maxRedeals = 2, an empty stock may be turned over at reshuffles 0 and 1 but not at 2.
    // The limit does not matter while the stock still holds cards.
    return t.maxRedeals == -1 || p.reshuffles < t.maxRedeals;
}

// The shaped code gets the first try and may decline a position, in which case the general code
// lists the moves. In the general listing the deal comes last.
void SolverPlay::Moves(const SolverPosition& p, std::vector<SolverMove>& out) const {
    if (shape.fits && _shapedMoves(p, out)) return;
    if (rules.variant == SolverRules::Variant::Freecell) return _freecellMoves(p, out);
    out.clear();
    for (int from = 0; from < p.piles; ++from) {
        int count = p.Count(from);
        for (int index = 0; index < count; ++index) {
            if (!CanMove(p, from, index)) continue;
            const uint8_t* run = p.Cards(from) + index;
            int n = count - index;
            for (int to = 0; to < p.piles; ++to) {
                if (to == from) continue;
                // Every build the target accepts passes its table first.
                const CompiledPile& target = rules.piles[to];
                // A table lookup on two cards is cheap and rejects most targets before CanBuild
                // has to judge the whole run.
                bool may =
                    p.Count(to) > 0 ? target.MayBuild(p.Top(to), run[0]) : target.MayStart(run[0]);
                if (may && CanBuild(p, to, run, n, from))
                    out.push_back({SolverMove::Kind::Move, static_cast<uint8_t>(from),
                                   static_cast<uint8_t>(index), static_cast<uint8_t>(to), false});
            }
        }
    }
    if (CanDeal(p)) out.push_back({SolverMove::Kind::Deal, 0, 0, 0, false});
}

// An index past the end moves nothing, which lets a queued step that has gone stale pass
// harmlessly.
void SolverPlay::_moveAndBuild(SolverPosition& p, int from, int index, int to, Queue& q) const {
    if (rules.piles[from].move.singleCardOnly) {
        if (index < p.Count(from)) {
            uint8_t c = p.TakeOne(from, index);
            p.Put(to, &c, 1);
        }
    } else if (index < p.Count(from)) {
        uint8_t run[SolverPosition::maxCards];
        int n = p.Take(from, index, run);
        p.Put(to, run, n);
    }
    // Queued even when no card moved. For the player's own move this step is what gives _settle
    // something to play, and so what brings on the first _onUpdate and win test.
    q.push_back({Step::Type::OpenTop, static_cast<uint8_t>(from), 0, 0});
}

// Steps from `head` on are still waiting. Since this runs after every step, it must check them
// before adding a move, or the same pile would be sent off or filled twice.
void SolverPlay::_onUpdate(SolverPosition& p, Queue& q, std::size_t head) const {
    auto queuedSource = [&](int pile) {
        for (std::size_t i = head; i < q.size(); ++i)
            if (q[i].type == Step::Type::Move && q[i].from == pile) return true;
        return false;
    };
    auto queuedTarget = [&](int pile) {
        for (std::size_t i = head; i < q.size(); ++i)
            if (q[i].type == Step::Type::Move && q[i].to == pile) return true;
        return false;
    };
    auto enqueue = [&](int from, int index, int to) {
        q.push_back({Step::Type::Move, static_cast<uint8_t>(from), static_cast<uint8_t>(index),
                     static_cast<uint8_t>(to)});
    };
    auto openUncovered = [&] {
        for (int i : opening) {
            if (p.Count(i) == 0 || C::Open(p.Top(i))) continue;
            if (_uncovered(p, i)) p.At(i, p.Count(i) - 1) &= static_cast<uint8_t>(~C::faceDown);
        }
    };
    switch (rules.variant) {
    case SolverRules::Variant::Pairing: {
        openUncovered();
        if (rules.discard < 0) return;
        for (int i = 0; i < p.piles; ++i) {
            if (!rules.piles[i].IsCell() || !_uncovered(p, i) || queuedSource(i)) continue;
            int sum = 0;
            for (uint8_t c : p.Pile(i))
                sum += C::Rank(c);
            // The whole pile is summed, so a 6 and a 7 together leave, as does a king alone. Index
            // 0 starts the move at the bottom card.
            if (sum == 13) enqueue(i, 0, rules.discard);
        }
        int w = rules.waste;
        if (w >= 0 && p.Count(w) > 0 && C::Rank(p.Top(w)) == 13 && !queuedSource(w))
            enqueue(w, p.Count(w) - 1, rules.discard);
        return;
    }
    case SolverRules::Variant::Spider: {
        openUncovered();
        constexpr int runLength = 13;
        for (int i = 0; i < p.piles; ++i) {
            if (rules.piles[i].kind != K::Tableau) continue;
            int open = 0;
            for (uint8_t c : p.Pile(i))
                open += C::Open(c);
            // Fewer than 13 open cards cannot hold a full run. Passing this also means the pile
            // has at least 13 cards, so the index below is not negative: 20 cards give index 7.
            if (open < runLength) continue;
            int index = p.Count(i) - runLength;
            if (!CanMove(p, i, index) || queuedSource(i)) continue;
            for (int f = 0; f < p.piles; ++f) {
                // Skipping foundations that a waiting move will fill sends two runs finished in
                // the same update to different ones.
                if (rules.piles[f].kind != K::Foundation || p.Count(f) > 0 || queuedTarget(f))
                    continue;
                enqueue(i, index, f);
                break;
            }
        }
        return;
    }
    default:
        break;
    }
    // Two empty piles may share a source. If it holds 5 cards, both queue index 4; the second step
    // then finds only 4 cards and moves nothing, and the update after it queues index 3 for the
    // pile still empty.
    for (int i : refilling) {
        const CompiledPile& pile = rules.piles[i];
        if (p.Count(i) > 0 || queuedTarget(i)) continue;
        for (int a : pile.attachments) {
            if (p.Count(a) == 0) continue;
            enqueue(a, p.Count(a) - 1, i);
            break;
        }
    }
    // Worked out afresh each time from the bottom card of the first foundation in use, so it falls
    // back to 0 if the foundations become empty again.
    if (rules.tracksBaseRank) {
        int base = 0;
        for (int i = 0; i < p.piles; ++i)
            if (rules.piles[i].kind == K::Foundation && p.Count(i) > 0) {
                base = C::Rank(p.Cards(i)[0]);
                break;
            }
        p.baseRank = static_cast<uint8_t>(base);
    }
    openUncovered();
}

bool SolverPlay::CheckWin(const SolverPosition& p) const {
    // The count first: it is the cheap half of the test and the one that fails in play.
    for (int i : rules.winPiles) {
        const CompiledRuleset& r = rules.piles[i].win;
        if (r.totalCards != -1 && p.Count(i) != r.totalCards) return false;
        if (!Evaluate(r, p.Cards(i), p.Count(i))) return false;
    }
    return true;
}

void SolverPlay::_settle(SolverPosition& p, Queue& q) const {
    // The same bound as the play protocol's settle.
    constexpr std::size_t maxSteps = 100000;
    std::size_t head = 0;
    while (head < q.size() && head < maxSteps) {
        // Copied, not referenced: playing the step pushes onto the queue, which may move its
        // storage. `head` is already past this step, so _onUpdate does not take it for a waiting
        // one.
        Step s = q[head++];
        if (s.type == Step::Type::Move) {
            _moveAndBuild(p, s.from, s.index, s.to, q);
        } else if (p.Count(s.from) > 0) {
            p.At(s.from, p.Count(s.from) - 1) &= static_cast<uint8_t>(~C::faceDown);
        }
        _onUpdate(p, q, head);
        if (!p.won && CheckWin(p)) p.won = true;
    }
}

void SolverPlay::_deal(SolverPosition& p, Queue& q) const {
    const int t = rules.talon;
    const CompiledPile& talon = rules.piles[t];
    if (p.Count(t) > 0) {
        // Each attachment gets its dealCount cards before the next one gets any. With dealCount 1,
        // ten attachments and 4 cards left, the first four get one each.
        for (int a : talon.attachments)
            for (int i = 0; i < talon.dealCount && p.Count(t) > 0 && a != t; ++i) {
                uint8_t c = p.TakeOne(t, p.Count(t) - 1) & static_cast<uint8_t>(~C::faceDown);
                p.Put(a, &c, 1);
            }
    } else {
        if (talon.attachments.size() == 1) {
            int w = talon.attachments.front();
            // Taking the waste from its top puts the card dealt first back on top of the stock, so
            // the next pass deals in the same order.
            while (p.Count(w) > 0) {
                uint8_t c = p.TakeOne(w, p.Count(w) - 1) | C::faceDown;
                p.Put(t, &c, 1);
            }
        }
        // Unlimited passes leave nothing to count.
        if (talon.maxRedeals != -1) ++p.reshuffles;
    }
    // A deal queues no step for itself, so the update and the win test must run here; _settle
    // would do nothing on an empty queue.
    _onUpdate(p, q, 0);
    if (!p.won && CheckWin(p)) p.won = true;
}

// Without a plan nothing is queued and the position stays as it was.
void SolverPlay::_moveThroughCells(SolverPosition& p, int from, int index, int to, Queue& q) const {
    std::vector<Carry>& steps = planned;
    if (!_plan(p, from, index, to, &steps)) return;
    // Each step takes the top card of its pile as the pile will be when the step is played.
    int counts[SolverPosition::maxPiles];
    for (int i = 0; i < p.piles; ++i)
        counts[i] = p.Count(i);
    for (const Carry& s : steps) {
        // The counts run ahead of the real piles: two cards carried off a pile of 6 get indexes 5
        // and 4, though none has moved yet.
        q.push_back({Step::Type::Move, s.from, static_cast<uint8_t>(--counts[s.from]), s.to});
        ++counts[s.to];
    }
}

// The move is played without checking that it is legal. Its `from` and `index` refer to the
// position after the leading deals, each of which is settled before the next.
void SolverPlay::Play(SolverPosition& p, const SolverMove& m) const {
    // Cleared first so that Touched does not report piles from an earlier move; the general code
    // below leaves them at -1.
    touched[0] = touched[1] = -1;
    if (shape.fits && _shapedPlay(p, m)) return;
    Queue& q = queue;
    for (int i = 0; i < m.deals; ++i) {
        q.clear();
        _deal(p, q);
        _settle(p, q);
    }
    q.clear();
    if (m.kind == SolverMove::Kind::Deal)
        _deal(p, q);
    else if (m.throughCells)
        _moveThroughCells(p, m.from, m.index, m.to, q);
    else
        _moveAndBuild(p, m.from, m.index, m.to, q);
    _settle(p, q);
}

} // namespace SolitaireEngine
