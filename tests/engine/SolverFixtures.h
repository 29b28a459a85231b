#pragma once

// Small games for the solver tests: a definition text dealt and settled the way the solver starts
// from it, with the queue's follow-up moves already played.

#include "GameFixtures.h"
#include "engine/solver/SolverReplay.h"

#include <cstdint>
#include <memory>
#include <string>

namespace FeltGameTests {

inline std::unique_ptr<SolGame> LoadSettled(const std::string& file, const std::string& text,
                                            int32_t seed = 1) {
    QuietLog quiet;
    auto game = SolGame::InstantiateGame(file);
    game->LoadText(text);
    game->NewGame(seed);
    SolverReplay::Settle(*game);
    return game;
}

} // namespace FeltGameTests
