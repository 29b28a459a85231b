#pragma once

#include <QPointF>

#include <set>
#include <vector>

namespace Platform {

class Component;
class Runtime;
class SceneObject;

struct PointerEvent {
    // Screen pixels, origin bottom left.
    QPointF position;
    QPointF pressPosition;
    QPointF delta;
    // Objects under the pointer with an enabled hit area, topmost drawn first.
    std::vector<SceneObject*> hits;
    int touchCount = 0;
};

// Receives the pointer events of the hit areas on its object or on the object's descendants.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Mouse and touch alike become one pointer: a press goes to the handler nearest above the
// topmost hit object; that handler then gets the drag (once the pointer has moved past the
// threshold) and the release.
class Input {
public:
    explicit Input(Runtime& runtime);

    void PointerPressed(QPointF screen, int touches = 0);
    void PointerMoved(QPointF screen, int touches = 0);
    void PointerReleased(QPointF screen, int touches = 0);
    QPointF PointerPosition() const { return position; }
    bool PointerHeld() const { return pressed; }
    // Touch points down now; a mouse counts none.
    int TouchCount() const { return touchCount; }

    // Pixels the pointer must travel before a drag begins; the platform's setting by default.
    double dragThreshold;

    void SetLayerEnabled(int layer, bool on);
    bool LayerEnabled(int layer) const { return !disabledLayers.count(layer); }
    std::vector<SceneObject*> ObjectsAt(QPointF screen) const;

    void KeyPressed(int key);
    void KeyReleased(int key);
    bool AnyKey() const { return !held.empty(); }
    bool Key(int key) const { return held.count(key) > 0; }
    // Went down since the last frame.
    bool KeyDown(int key) const { return downThisFrame.count(key) > 0; }

    void EndFrame() { downThisFrame.clear(); }
    // Forgets the press and the keys; a scene load does this.
    void Reset();

private:
    PointerEvent _event(QPointF screen) const;
    PointerHandler* _liveHandler() const;

    Runtime* runtime;
    QPointF position;
    QPointF pressPosition;
    QPointF lastPosition;
    bool pressed = false;
    bool dragging = false;
    int touchCount = 0;
    Component* pressTarget = nullptr;
    std::set<int> disabledLayers;
    std::set<int> held;
    std::set<int> downThisFrame;
};

} // namespace Platform
