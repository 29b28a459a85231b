#pragma once

#include "platform/Component.h"

#include <QString>

namespace Platform {
class SceneObject;
}

namespace SolitaireEngine {
class SolStack;
}

namespace Felt {

class SolitaireComponent;

// Play without a pointer: the arrow keys move a visible focus between the piles, Up and Down
// first take more or fewer cards of a run the focused pile may give up, and Enter or Space
// picks the focused cards up and drops them on the pile focused next, by the same rules as a
// drag. A press on the stock deals. The focus shows from the first key on.
class KeyboardPlay : public Platform::Component {
public:
    // The focused pile, as its position among the game's piles; -1 before the first key.
    int focusPile = -1;
    // How many cards from the top of the focused pile the focus takes.
    int depth = 1;
    // The cards picked up: their pile and the index of the lowest; -1 when none.
    int heldPile = -1;
    int heldIndex = -1;

    void Update() override;
    void OnDestroy() override;

    // One step of the focus: dx, dy is -1, 0 or 1 (left/right, up/down on the screen).
    void Step(int dx, int dy);
    // Enter or Space.
    void Press();
    // What the focus is on, in words, for a screen reader.
    QString Description() const;

private:
    SolitaireComponent* _table() const;
    SolitaireEngine::SolStack* _pile(int position) const;
    bool _navigable(const SolitaireEngine::SolStack& pile) const;
    // How many top cards of the pile the player may pick up together.
    int _movableDepth(SolitaireEngine::SolStack& pile) const;
    void _drop();
    void _showFocus();
    void _describe();

    Platform::SceneObject* frame = nullptr;
    QString described;
};

} // namespace Felt
