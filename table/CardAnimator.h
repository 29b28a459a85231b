#pragma once

#include <QVector3D>

namespace SolitaireEngine {
class Card;
class SolStack;
} // namespace SolitaireEngine

namespace Platform {
class SceneObject;
}

namespace Felt {

class SolitaireComponent;
struct CardSprite;

// Moves the table's card sprites towards the places the table computed, one fixed step at a
// time. While a card is dragged or selected the run above it follows; otherwise every card
// glides to its place, and only when all rest may the game play its next queued move.
// Reads and sets the table's isAnimating.
class CardAnimator {
public:
    explicit CardAnimator(SolitaireComponent& table) : table(table) {}

    void Step();
    // The selected card and the run above it have come to rest where a selection hangs: the
    // follow step would change nothing more until the selection changes.
    bool SelectionAtRest() const;

private:
    struct Run;

    void _follow();
    void _liftSelected(Platform::SceneObject* lead) const;
    void _followCard(Run& run, int index) const;
    void _leanTowardsLead(const Run& run, Platform::SceneObject* so, QVector3D target,
                          bool rightAboveLead) const;
    void _settle();
    void _settlePile(SolitaireEngine::SolStack& pile, float& speed);
    // Gives false when the card was skipped and took no drawing order.
    bool _settleCard(SolitaireEngine::Card& card, Platform::SceneObject* so, int order,
                     float& speed);
    // Moves the sprite from `p`, where it is, towards `target`.
    void _glide(Platform::SceneObject* so, QVector3D p, QVector3D target, float& speed);
    void _showShadow(const CardSprite& sprite, bool drawn) const;

    SolitaireComponent& table;
    // The selection whose run stopped moving in the last follow step, if any.
    const Platform::SceneObject* restingSelection = nullptr;
};

} // namespace Felt
