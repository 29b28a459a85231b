#include "SolverTalon.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {

using K = CompiledPile::Kind;

} // namespace

SolverTalon::SolverTalon(const SolverPlay& play) : play(play) {
    active = Cycles(play.rules);
    if (!active) return;
    talon = play.rules.talon;
    waste = play.rules.piles[talon].attachments.front();
    dealCount = play.rules.piles[talon].dealCount;
}

int SolverTalon::Arrangement(const SolverPosition& p, uint8_t* out, int& split) const {
    const int w = p.Count(waste);
    const int t = p.Count(talon);
    const uint8_t* stock = p.Cards(talon);
    std::copy(p.Cards(waste), p.Cards(waste) + w, out);
    for (int i = 0; i < t; ++i)
        out[w + i] = stock[t - 1 - i];
    const int n = w + t;
    // Faces follow from the pile a card is in.
    for (int i = 0; i < n; ++i)
        out[i] &= static_cast<uint8_t>(~SolverCard::faceDown);
    // A split at a whole number of deals or at the end leads through the end and the redeal to
    // every other such split.
    split = w % dealCount == 0 || t == 0 ? -1 : w;
    return n;
}

bool SolverTalon::Cycles(const SolverRules& rules) {
    if (rules.variant != SolverRules::Variant::Plain || rules.talon < 0) return false;
    const int t = rules.talon;
    const CompiledPile& talon = rules.piles[t];
    // Only a stock that may be turned over for ever: with a count of passes, a deal made too
    // early costs one, and the search does better dealing a card at a time, where stopping to
    // play the cards the deals lay open is the first thing it tries.
    if (talon.attachments.size() != 1 || !talon.deal.IsTrivial() || talon.dealCount < 1 ||
        talon.maxRedeals != -1)
        return false;
    const int w = talon.attachments.front();
    if (w < 0 || w == t) return false;
    const CompiledPile& waste = rules.piles[w];
    // Cards reach the two piles only by dealing, and leave the waste one at a time from the top:
    // the stock and the waste then always hold one sequence, split where the waste ends.
    if (waste.kind != K::Waste || !waste.build.allowNone || !talon.build.allowNone ||
        !talon.move.allowNone || !(waste.move.topCardOnly || waste.move.singleCardOnly) ||
        waste.autofill || talon.autofill || waste.openWhenUncovered || !waste.attachments.empty())
        return false;
    for (std::size_t i = 0; i < rules.piles.size(); ++i) {
        const CompiledPile& p = rules.piles[i];
        // A deal must change nothing else: no pile refills from these two, and no win rule reads
        // them (a deal alone then never wins).
        if (i != static_cast<std::size_t>(t) &&
            std::find(p.attachments.begin(), p.attachments.end(), t) != p.attachments.end())
            return false;
        if (std::find(p.attachments.begin(), p.attachments.end(), w) != p.attachments.end() &&
            i != static_cast<std::size_t>(t))
            return false;
    }
    for (int i : rules.winPiles)
        if (i == t || i == w) return false;
    return true;
}

void SolverTalon::Expand(const SolverPosition& p, std::vector<SolverMove>& moves) const {
    if (!active || moves.empty() || moves.back().kind != SolverMove::Kind::Deal) return;
    moves.pop_back();
    // The arrangement is fixed by how many cards the stock holds; met again, it is the same
    // position with no more redeals left than before, so what it offers was offered already.
    bool seen[SolverPosition::maxCards + 1] = {};
    seen[p.Count(talon)] = true;
    SolverPosition q = p;
    const SolverMove deal{SolverMove::Kind::Deal, 0, 0, 0, false};
    int redeals = 0;
    for (int k = 1; k <= 255 && play.CanDeal(q); ++k) {
        // Every pass after the first starts from the whole stock: a third one repeats the second.
        if (q.Count(talon) == 0 && redeals++ == 1) break;
        play.Play(q, deal);
        const int left = q.Count(talon);
        const int n = q.Count(waste);
        if (seen[left]) {
            // Round to where it began with the same passes left: nothing new from here on.
            if (redeals > 0 && left == p.Count(talon) && q.reshuffles == p.reshuffles) break;
            continue;
        }
        if (n == 0) continue;
        seen[left] = true;
        if (!play.CanMove(q, waste, n - 1)) continue;
        const uint8_t* top = q.Cards(waste) + n - 1;
        for (int to = 0; to < q.piles; ++to) {
            if (to == waste) continue;
            const CompiledPile& target = play.rules.piles[to];
            bool may = q.Count(to) > 0 ? target.MayBuild(q.Top(to), *top) : target.MayStart(*top);
            if (!may || !play.CanBuild(q, to, top, 1, waste)) continue;
            moves.push_back({SolverMove::Kind::Move, static_cast<uint8_t>(waste),
                             static_cast<uint8_t>(n - 1), static_cast<uint8_t>(to), false,
                             static_cast<uint8_t>(k)});
        }
    }
}

} // namespace SolitaireEngine
