#pragma once

#include "platform/Component.h"
#include "platform/Input.h"

#include <QVector3D>

namespace Platform {
class SceneObject;
}

namespace Felt {

// The pointer handler of the table: receives the pointer events of every sprite below it, picks
// the sprite a press refers to and moves the dragged sprite with the pointer.
class DragDropCardsComponent : public Platform::Component, public Platform::PointerHandler {
public:
    QVector3D _startPosition;
    QVector3D _offsetToMouse;
    float _zDistanceToCamera = 0;
    static Platform::SceneObject* DraggedInstance;
    Platform::SceneObject* pointerObject = nullptr;

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

    void OnDestroy() override;

private:
    QVector3D _pointerWorld() const;
};

} // namespace Felt
