#pragma once

#include <string>

namespace SolitaireEngine {

// What a definition's header says about a game.
class GameInfo {
public:
    std::string path;
    std::string title;
    // Lower case.
    std::string type;
    // Layout units: the definition's value + 0.5.
    float width = 0;
    float height = 0;
};

} // namespace SolitaireEngine
