#pragma once

#include "platform/Component.h"

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

class SolitaireComponent;

// Plays the table by itself: whenever the cards are at rest, the first hinted move, else a deal
// from the stock. Each move is printed as "move N" (N the game's move count), and the game it
// starts from as "start N", so a script outside the app can follow it.
class AutoPlayer : public Platform::Component {
public:
    // Fixed steps between two moves once the table is at rest.
    int pause = 4;

    // One scripted move on `game`: true when one was made.
    static bool PlayOne(SolitaireEngine::SolGame& game);

    void FixedUpdate() override;
    // It plays on its own, so it keeps the steps going until it finds no move or the game is
    // won; a change of the table (a move of the player's) sets it going again.
    bool NeedsSteps() const override { return !stuck; }

private:
    SolitaireComponent* _table();
    int waited = 0;
    bool started = false;
    bool stuck = false;
};

} // namespace Felt
