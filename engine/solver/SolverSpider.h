#pragma once

#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstdint>

namespace SolitaireEngine::SolverSpider {

// How promising position `p` of a spider game is for the best-first pass, searched from
// `start`: runs that hold together, cards turned up, columns emptied and suits played off count
// for it. Higher is better.
int32_t Score(const SolverRules& rules, const SolverPosition& start, const SolverPosition& p);

// A move of a run off a card it is built on (but does not move with) onto a card it would not
// move with either: it turns nothing up and joins nothing, so the quick pass leaves it out.
// Getting the card beneath free for another run is the one thing it can do.
bool Idle(const SolverRules& rules, const SolverPosition& p, const SolverMove& m);

} // namespace SolitaireEngine::SolverSpider
