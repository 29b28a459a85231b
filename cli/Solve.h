#pragma once

#include "GameLocator.h"

#include <cstddef>
#include <cstdint>
#include <ostream>

namespace FeltCli {

struct SolveOptions {
    uint64_t budget = 0;
    std::size_t memoryMegabytes = 0;
    int jobs = 1;
};

// Solves one deal: the verdict, the nodes searched and, for a won deal, the play commands that
// win it. A won line is replayed on the engine before it is printed.
int RunSolve(const GameSource& source, int32_t seed, const SolveOptions& options,
             std::ostream& out);
// Solves the deals first..last: one line per seed (seed, verdict, nodes, milliseconds), then
// the counts.
int RunSolveRange(const GameSource& source, int32_t first, int32_t last,
                  const SolveOptions& options, std::ostream& out);

} // namespace FeltCli
