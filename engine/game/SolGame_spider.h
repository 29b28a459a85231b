#pragma once

#include "SolGame.h"

namespace SolitaireEngine {

// Spider games: a complete run of thirteen cards on a tableau pile leaves the table for the first
// empty foundation.
class SolGame_spider : public SolGame {
public:
    SolGame_spider();

    // Replaces the refills and base rank entirely.
    void OnUpdate() override;
};

} // namespace SolitaireEngine
