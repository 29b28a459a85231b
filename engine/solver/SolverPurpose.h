#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverTalon.h"

namespace SolitaireEngine {

// A card laid on a table pile from the stock or back from a foundation helps only by what it
// lets happen next: a card placed on it, or (off a foundation) the card it leaves on top there
// moving away. Any line that lays it down earlier can lay it down just before that, so a move
// after which neither can happen is never needed.
//
// So too for a run moved off an open card: it helps only by what the card it uncovers lets
// happen next, a card placed on it or a run with it moving on, and may go just before that.
//
// That holds where nothing waits on the card meanwhile: back off a foundation, for one deck whose
// foundations build up in suit from the ace, where no other card could take its place there; from
// the stock, where the stock is dealt one at a time round and round, so the card could be had
// again at any time.
class SolverPurpose {
public:
    SolverPurpose(const SolverPlay& play, const SolverTalon& talon);

    // Whether `m`, which led from `before` to `after`, is such a move.
    bool Pointless(const SolverPosition& before, const SolverMove& m,
                   const SolverPosition& after) const;

private:
    // Whether a card other than `except` could be placed on the pile's top card next.
    bool _takesACard(const SolverPosition& p, int pile, int except = -1) const;
    // Whether a run with the pile's top card in it could move away next.
    bool _runMoves(const SolverPosition& p, int pile) const;
    bool _leaves(const SolverPosition& p, int pile) const;
    // The stock or a pile it deals onto.
    bool _stock(int pile) const;

    const SolverPlay& play;
    const SolverTalon& talon;
    bool fromStock = false;
    bool fromFoundations = false;
    bool offCards = false;
};

} // namespace SolitaireEngine
