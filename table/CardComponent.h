#pragma once

#include "engine/cards/Card.h"
#include "platform/Component.h"

#include <QVector3D>

#include <deque>

namespace SolitaireEngine {
class SolGame;
class SolStack;
} // namespace SolitaireEngine

namespace Platform {
class SceneObject;
}

namespace Felt {

class SolitaireComponent;

// Sits on every card and placeholder sprite of the table and says which game, pile, card and
// position in the pile the sprite stands for; decides what a press, a drag start and a drop mean.
class CardComponent : public Platform::Component {
public:
    SolitaireEngine::SolGame* game = nullptr;
    SolitaireEngine::SolStack* stack = nullptr;
    SolitaireEngine::CardRef card;
    float lastTapTime = 0;
    int cardIndex = 0;
    std::deque<QVector3D> previousPositions;
    static Platform::SceneObject* SelectedInstance;
    SolitaireComponent* sol = nullptr;
    static constexpr int delayFollow = 2;
    // A second press on the selected card within this many seconds is the game's quick move.
    static constexpr float doubleTapSeconds = 4.0f;

    void Init(SolitaireEngine::SolGame* g, SolitaireEngine::SolStack* s, SolitaireEngine::CardRef c,
              int index);
    void AddPosition(const QVector3D& pos);
    QVector3D PreviousPosition() const;

    void OnPointerDown();
    bool OnBeginDrag();
    void OnEndDrag();
    void OnTapCard();
    void OnSelectCard();

    void Awake() override;
    void OnDestroy() override;

private:
    bool _blocked() const;
};

} // namespace Felt
