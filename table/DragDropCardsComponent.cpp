/*
 * Carries a press through to a drag and a drop. The press picks a sprite, lets its CardComponent
 * act and then measures the grip; the start of the drag chooses which card may be carried; each
 * drag event moves it, and the end has the card look for a target pile. DraggedInstance is static,
 * and CardAnimator reads it to let the run follow, so it must be cleared for the cards to settle
 * again.
 */
#include "table/DragDropCardsComponent.h"

#include "engine/rules/SolStack.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "table/CardComponent.h"

#include <cmath>

namespace Felt {

using namespace Platform;

SceneObject* DragDropCardsComponent::DraggedInstance = nullptr;

QVector3D DragDropCardsComponent::_pointerWorld() const {
    Camera* cam = GetScene().MainCamera();
    if (!cam) return {};
    QPointF screen = GetRuntime().GetInput().PointerPosition();
    // The depth measured at the press keeps the pointer's world point on the plane of the pressed
    // card.
    return cam->ScreenToWorldPoint(
        QVector3D(float(screen.x()), float(screen.y()), _zDistanceToCamera));
}

void DragDropCardsComponent::OnPointerDown(const PointerEvent& e) {
    pointerObject = nullptr;
    for (SceneObject* hit : e.hits) {
        auto* c = hit->GetComponent<CardComponent>();
        if (!c) continue;
        // An empty pile's placeholder takes a press only as the stock or as a target.
        bool isStock = c->stack && dynamic_cast<SolitaireEngine::Talon*>(c->stack);
        bool isCard = c->card && c->card->rank != SolitaireEngine::Rank::Unknown;
        // The first hit that qualifies wins. With a card selected, any card or placeholder sprite
        // qualifies, so an empty pile can be the target.
        if (isStock || isCard || CardComponent::SelectedInstance) {
            pointerObject = hit;
            break;
        }
    }
    if (!pointerObject) return;
    pointerObject->GetComponent<CardComponent>()->OnPointerDown();
    // The press may have rebuilt the table.
    if (!pointerObject || pointerObject->IsDestroyed()) return;
    _startPosition = pointerObject->Position();
    Camera* cam = GetScene().MainCamera();
    // Must be set before the next line, since _pointerWorld reads it.
    _zDistanceToCamera = cam ? std::abs(_startPosition.z() - cam->Object().Position().z()) : 0;
    // Keeps the grabbed spot under the pointer: a card at x 2 gripped at 2.3 has offset -0.3, so a
    // pointer at 5 puts it at 4.7.
    _offsetToMouse = _startPosition - _pointerWorld();
}

void DragDropCardsComponent::OnPointerUp(const PointerEvent&) {
    pointerObject = nullptr;
}

void DragDropCardsComponent::OnBeginDrag(const PointerEvent&) {
    if (!pointerObject || pointerObject->IsDestroyed()) return;
    auto* c = pointerObject->GetComponent<CardComponent>();
    if (!c) return;
    if (c->OnBeginDrag()) {
        DraggedInstance = pointerObject;
        return;
    }
    if (!c->stack) return;
    // When the pressed card may not move, the first card from the start of its pile that may is
    // dragged instead.
    for (const SolitaireEngine::CardRef& card : c->stack->cards) {
        auto* o = static_cast<SceneObject*>(card->viewObject);
        auto* other = o ? o->GetComponent<CardComponent>() : nullptr;
        if (other && other->OnBeginDrag()) {
            DraggedInstance = o;
            return;
        }
    }
}

void DragDropCardsComponent::OnDrag(const PointerEvent&) {
    // A second finger pauses the movement without ending the drag.
    if (GetRuntime().GetInput().TouchCount() > 1 || !DraggedInstance) return;
    DraggedInstance->SetPosition(_pointerWorld() + _offsetToMouse);
}

void DragDropCardsComponent::OnEndDrag(const PointerEvent&) {
    if (!DraggedInstance) return;
    if (auto* c = DraggedInstance->GetComponent<CardComponent>()) c->OnEndDrag();
    DraggedInstance = nullptr;
    _offsetToMouse = QVector3D();
}

void DragDropCardsComponent::OnDestroy() {
    // Only a drag of a sprite below this object is ended, so the drag of another table goes on.
    if (DraggedInstance && Object().IsAncestorOf(DraggedInstance)) DraggedInstance = nullptr;
}

} // namespace Felt
