/*
 * Builds the list of moves a hint can show, best source first. HintMoves gathers from the solver's
 * line, the engine's own finder, the tops of the side piles and the stock, and passes what it
 * finds through _add. That helper drops repeats, so a move keeps the place where it was first
 * found.
 */
#include "table/HintMoves.h"

#include "engine/game/SolGame.h"
#include "engine/rules/SolStack.h"

#include <algorithm>

namespace Felt {

using SolitaireEngine::Move;
using SolitaireEngine::SolGame;
using SolitaireEngine::SolStack;

namespace {

bool _same(const Move& a, const Move& b) {
    return a.fromStack == b.fromStack && a.cardIndex == b.cardIndex && a.toStack == b.toStack &&
           a.moveType == b.moveType;
}

void _add(std::vector<Move>& moves, const Move& m) {
    if (std::none_of(moves.begin(), moves.end(), [&](const Move& o) { return _same(o, m); }))
        moves.push_back(m);
}

// With no stock fromStack stays null, which HintMoves tests before using the move. The index is
// that of the top card, 23 for a stock of 24, and 0 for an empty one.
Move _deal(const SolGame& game) {
    Move m;
    m.moveType = Move::MoveType::Deal;
    m.fromStack = game.FindStack<SolitaireEngine::Talon>();
    m.cardIndex = m.fromStack ? std::max(0, m.fromStack->Count() - 1) : 0;
    SolStack* waste = game.FindStack<SolitaireEngine::Waste>();
    m.toStack = waste ? waste : m.fromStack;
    return m;
}

// The top card of each pile of kind T onto the foundations, then onto the tableau piles.
template <class T> void _fromTops(SolGame& game, std::vector<Move>& moves) {
    const auto foundations = game.FindStacks<SolitaireEngine::Foundation>();
    const auto tableaus = game.FindStacks<SolitaireEngine::Tableau>();
    for (T* from : game.FindStacks<T>()) {
        if (from->Count() == 0) continue;
        const int top = from->Count() - 1;
        // The return leaves only this lambda, so a top card yields at most one foundation move and
        // one tableau move, each to the first pile that accepts it.
        auto tryTargets = [&](const auto& targets) {
            for (SolStack* to : targets)
                if (to != from && game.CanPlayerMove(from, top, to)) {
                    _add(moves, {from, top, to, Move::MoveType::Move});
                    return;
                }
        };
        tryTargets(foundations);
        tryTargets(tableaus);
    }
}

} // namespace

std::vector<Move> HintMoves(SolGame& game, const std::vector<SolitaireEngine::SolverMove>& line) {
    std::vector<Move> moves;
    // Only the first step of the line counts. If its piles can't be found it adds nothing, and the
    // other sources still follow.
    if (!line.empty()) {
        const SolitaireEngine::SolverMove& next = line.front();
        if (next.kind == SolitaireEngine::SolverMove::Kind::Deal) {
            Move deal = _deal(game);
            if (deal.fromStack) moves.push_back(deal);
        } else if (SolStack* from = game.StackAt(next.from); from && game.StackAt(next.to)) {
            moves.push_back({from, next.index, game.StackAt(next.to), Move::MoveType::Move});
        }
    }
    for (const Move& m : game.solver.FindMoves())
        _add(moves, m);
    _fromTops<SolitaireEngine::Waste>(game, moves);
    _fromTops<SolitaireEngine::Reserve>(game, moves);
    _fromTops<SolitaireEngine::Cell>(game, moves);
    // A deal that would move no card (an empty stock and waste) leads nowhere.
    Move deal = _deal(game);
    SolStack* waste = game.FindStack<SolitaireEngine::Waste>();
    if (deal.fromStack && game.CanDeal() &&
        (deal.fromStack->Count() > 0 || (waste && waste->Count() > 0)))
        _add(moves, deal);
    return moves;
}

} // namespace Felt
