#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverTalon.h"

#include <cstdint>

namespace SolitaireEngine {

// A card laid on a table pile from the stock or back from a foundation helps only by what it
// lets happen next: a card placed on it, or (off a foundation) the card it leaves on top there
// moving away. Any line that lays it down earlier can lay it down just before that, so a move
// after which neither can happen is never needed.
//
// So too for a run moved off an open card: it helps only by what the card it uncovers lets
// happen next, a card placed on it or a run with it moving on, and may go just before that.
//
// So too for a card sent home from such a stock: it helps only by letting the next card of its
// suit follow, so it may go just before that card does, or at the very end, once every card
// left is in the stock. A chain of stock cards going home one after another must end in a card
// that can follow from the table at once.
//
// That holds where nothing waits on the card meanwhile: back off a foundation, for one deck whose
// foundations build up in suit from the ace, where no other card could take its place there; from
// the stock, where the stock is dealt one at a time round and round, so the card could be had
// again at any time.
//
// Moved to just before what it lets happen, such a move is followed by that at once: a winning
// line whose every such move is put off so has that next, so the search tries nothing else
// after a card from the stock or a run off an open card. (A move that went elsewhere instead,
// or came straight back, is one made directly.)
class SolverPurpose {
public:
    SolverPurpose(const SolverPlay& play, const SolverTalon& talon);

    // Whether `m`, which led from `before` to `after`, is such a move.
    bool Pointless(const SolverPosition& before, const SolverMove& m,
                   const SolverPosition& after) const;

    // A move that is not pointless may still wait: it can go just before what it lets happen,
    // so the move after it must be that. What it waits for, packed (0 for nothing), and whether
    // a move does it.
    uint16_t Awaits(const SolverPosition& before, const SolverMove& m,
                    const SolverPosition& after) const;
    static bool Serves(uint16_t awaits, const SolverMove& next);

private:
    enum class Wait : uint8_t { None, OntoPile, OntoPileOrFrom, OntoOrFromPile, Home };
    static uint16_t _pack(Wait w, int pile) {
        return static_cast<uint16_t>(static_cast<int>(w) << 12 | pile << 6);
    }
    // Which of the cases the move is, by the piles alone; None where no rule applies.
    Wait _kind(const SolverPosition& before, const SolverMove& m,
               const SolverPosition& after) const;
    // Whether a card other than `except` could be placed on the pile's top card next.
    bool _takesACard(const SolverPosition& p, int pile, int except = -1) const;
    // Whether a run with the pile's top card in it could move away next.
    bool _runMoves(const SolverPosition& p, int pile) const;
    bool _leaves(const SolverPosition& p, int pile) const;
    // Whether the card just sent home from the stock to `foundation` waits for nothing that
    // could follow it there next; `atEnd` is the answer where every card left is in the stock.
    bool _homeWaits(const SolverPosition& after, int foundation, bool atEnd = false) const;
    // The stock or a pile it deals onto.
    bool _stock(int pile) const;

    const SolverPlay& play;
    const SolverTalon& talon;
    bool fromStock = false;
    bool fromFoundations = false;
    bool offCards = false;
};

} // namespace SolitaireEngine
