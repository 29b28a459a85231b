#pragma once

#include "SolGame.h"

namespace SolitaireEngine {

// Pairing games: cards lie in cells that cover one another, and every uncovered cell whose cards
// add up to thirteen (a pair, or a King alone) goes to the discard pile, as does a King on top of
// the waste.
class SolGame_pyramid : public SolGame {
public:
    SolGame_pyramid();

    // A card may pair only with an uncovered card.
    bool CanBuild(SolStack* to, Stack& stack, SolStack* from) override;
    // Nothing goes to a foundation; the tap only runs the clean-up.
    bool OnClickCard(SolStack* s) override;
    // Replaces the refills and base rank entirely.
    void OnUpdate() override;

    // Every pile attached to `cell` (the piles lying on it) is empty.
    static bool IsUncovered(const SolStack& cell);
};

} // namespace SolitaireEngine
