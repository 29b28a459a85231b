#pragma once

#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstdint>

namespace SolitaireEngine::SolverSpider {

// How promising position `p` of a spider game is for the best-first pass, searched from
// `start`: runs that hold together, cards turned up, columns emptied and suits played off count
// for it. Higher is better.
int32_t Score(const SolverRules& rules, const SolverPosition& start, const SolverPosition& p);

} // namespace SolitaireEngine::SolverSpider
