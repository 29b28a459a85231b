#pragma once

#include <memory>
#include <string_view>

namespace SolitaireEngine {

class SolGame;

// The variant classes by class name ("SolGame_" + key); nullptr for a name not registered.
std::unique_ptr<SolGame> CreateRegisteredGame(std::string_view className);

} // namespace SolitaireEngine
