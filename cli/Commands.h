#pragma once

#include "GameLocator.h"

#include <cstdint>
#include <istream>
#include <ostream>

namespace FeltCli {

// Each command gives the process's exit status.

// The game list, parsed and sorted as the game selection does it.
int RunList(std::ostream& out);
// Deals from `seed` (0: a random deal) and prints the table.
int RunDeal(const GameSource& source, int32_t seed, std::ostream& out);
// Deals from `seed`, then answers commands read from `in`; a person at a terminal sees the table
// after every change.
int RunPlay(const GameSource& source, int32_t seed, std::istream& in, std::ostream& out,
            bool interactive);
// The rules help text of the game.
int RunRules(const GameSource& source, std::ostream& out);

} // namespace FeltCli
