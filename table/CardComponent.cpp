/*
 * Gives a card or placeholder sprite its place in the game and turns presses and drops on it into
 * moves. Init ties the sprite to a game, pile, card and index, and later calls read those fields.
 * A first press on a movable card selects it; the next press either moves it to the pressed
 * sprite's pile or, on the same sprite, drops the selection, after a quick move if it came soon
 * enough. The selection is one static pointer shared by the sprites, so at most one is selected at
 * a time.
 */
#include "table/CardComponent.h"

#include "engine/game/SolGame.h"
#include "engine/rules/SolStack.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "table/DragDropCardsComponent.h"
#include "table/SolitaireComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include <typeinfo>

namespace Felt {

using namespace Platform;

SceneObject* CardComponent::SelectedInstance = nullptr;

void CardComponent::Init(SolitaireEngine::SolGame* g, SolitaireEngine::SolStack* s,
                         SolitaireEngine::CardRef c, int index) {
    Object().name = QString::fromStdString(c ? c->GetNotation() : std::string("??"));
    game = g;
    stack = s;
    card = std::move(c);
    cardIndex = index;
    // Positions recorded for the sprite's former place must not steer the card that follows it
    // now.
    previousPositions.clear();
}

void CardComponent::AddPosition(const QVector3D& pos) {
    previousPositions.push_back(pos);
    // Keeps the newest two positions: after adding a, b and c, the queue holds b and c, and
    // PreviousPosition gives b.
    while (int(previousPositions.size()) > delayFollow)
        previousPositions.pop_front();
}

QVector3D CardComponent::PreviousPosition() const {
    // Until enough positions are recorded, a follower aims at where this sprite is now.
    if (int(previousPositions.size()) < delayFollow) return Object().Position();
    return previousPositions.front();
}

void CardComponent::Awake() {
    // The hit area exists from creation on, so a press right after a rebuild finds the cards.
    auto* box = Object().AddComponent<BoxCollider>();
    if (auto* r = GetComponent<SpriteRenderer>(); r && r->sprite) box->size = r->sprite->Size();
    box->layer = SolitaireComponent::cardLayer;
    sol = Object().GetComponentInParent<SolitaireComponent>();
}

void CardComponent::OnDestroy() {
    // The pointer is static and outlives the sprite, so it must not go on pointing at a destroyed
    // one.
    if (SelectedInstance == &Object()) SelectedInstance = nullptr;
}

bool CardComponent::_blocked() const {
    return !game || game->IsWon() || game->HasQueuedMoves();
}

void CardComponent::OnPointerDown() {
    if (_blocked()) return;
    // While something is selected, a press goes through even on a card that cannot move, because
    // it may name the target pile.
    if (SelectedInstance || game->CanMove(stack, cardIndex))
        OnSelectCard();
    else
        OnTapCard();
}

void CardComponent::OnTapCard() {
    if (_blocked()) return;
    // The exact type is compared, so a pile of a class derived from Talon does not reshuffle here.
    if (stack && typeid(*stack) == typeid(SolitaireEngine::Talon) && sol) sol->ReshuffleAndDeal();
}

void CardComponent::OnSelectCard() {
    float now = float(GetRuntime().GetTime().time);
    float previous = lastTapTime;
    lastTapTime = now;
    if (_blocked()) return;
    SoundEffectsComponent::PlayEffect(SoundEffect::MoveCard);
    if (SelectedInstance == &Object()) {
        // The time is kept per sprite. Selected at 10.0 s and pressed again at 13.5 s, the card
        // makes the quick move; at 15 s it is only deselected.
        if (now - previous <= doubleTapSeconds) {
            game->PlayerClick(stack);
            if (sol) {
                sol->UpdateSprites(false);
                sol->TriggerAutoPlay();
            }
        }
        SelectedInstance = nullptr;
    } else if (SelectedInstance) {
        auto* selected = SelectedInstance->GetComponent<CardComponent>();
        // The selected card is checked again, as the game may have changed since it was selected.
        // The selection ends whether or not a move follows.
        if (selected && game->CanMove(selected->stack, selected->cardIndex) && sol)
            sol->MoveAndBuild(selected->stack, selected->cardIndex, stack);
        SelectedInstance = nullptr;
    } else {
        if (game->CanMove(stack, cardIndex)) {
            SelectedInstance = &Object();
            game->OnSelectCard(card.get());
        }
        if (stack) Log(QStringLiteral("stack: ") + QString::number(stack->id));
    }
}

bool CardComponent::OnBeginDrag() {
    SelectedInstance = nullptr;
    if (_blocked()) return false;
    return game->CanMove(stack, cardIndex);
}

void CardComponent::OnEndDrag() {
    SelectedInstance = nullptr;
    if (!game || game->HasQueuedMoves() || !sol) return;
    QVector3D p = Object().Position();
    SolitaireEngine::SolStack* target = nullptr;
    // Only sprites nearer than one unit count, and the nearest wins: with a unit of 1, sprites at
    // 0.8 and 0.5 give the pile of the second, and one at exactly 1 gives none.
    float best = SolitaireComponent::orthoScale();
    for (SceneObject* child : sol->Object().Children()) {
        if (child->IsDestroyed()) continue;
        auto* other = child->GetComponent<CardComponent>();
        // Skipping the own pile also skips the run that is being carried along.
        if (!other || other->stack == stack) continue;
        float d = (p - child->Position()).length();
        if (d < best) {
            best = d;
            target = other->stack;
        }
    }
    if (target) sol->MoveAndBuild(stack, cardIndex, target);
}

} // namespace Felt
