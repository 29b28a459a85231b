#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverRules.h"

namespace SolitaireEngine {

// Cards sent home without branching, for games of one or two whole decks whose foundations build
// up in suit from the ace and whose columns build down (in suit, in alternate colours or in any
// suit), with nothing that refills or deals by the state of a column. A card goes home safely
// once every card that could ever come to rest on it, directly or on others, is home already:
// those cards can then only leave home to lie on each other, so a winning line that keeps the
// card out stays winning with all of them left home and the card home too.
class SolverSafeHome {
public:
    enum class Suits : uint8_t { Same, Alternate, Any };

    // The deal `start` is needed too: it must hold every card once per deck.
    static bool Fits(const SolverRules& rules, const SolverPosition& start);

    explicit SolverSafeHome(const SolverRules& rules);
    // `m` moves a card home, and no winning line is lost by playing it at once.
    bool Safe(const SolverPosition& p, const SolverMove& m) const;

private:
    const SolverRules& rules;
    Suits suits = Suits::Any;
    int decks = 1;
};

} // namespace SolitaireEngine
