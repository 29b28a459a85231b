/*
 * Turns pointer and key events into calls on scene components and a record of held keys. A press
 * picks the front-most object under the pointer and the nearest active handler on it or its
 * ancestors; later moves and the release go to that handler, wherever the pointer is by then. The
 * handler is looked up in the current scene for each event, so one that has been removed or
 * disabled gets no further calls.
 */
#include "platform/Input.h"

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform {

namespace {

struct DrawKey {
    int order;
    uint64_t serial;
};

// Objects without an active sprite take the lowest order and so sort behind the drawn ones.
DrawKey _drawKey(const SceneObject* o) {
    if (auto* r = o->GetComponent<SpriteRenderer>(); r && r->IsActiveAndEnabled())
        return {r->sortingOrder, o->Serial()};
    return {INT_MIN, o->Serial()};
}

Component* _handlerFor(SceneObject* o) {
    for (; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

} // namespace

Input::Input(Runtime& rt) : runtime(&rt) {
    dragThreshold = qGuiApp ? QGuiApplication::styleHints()->startDragDistance() : 10;
}

std::vector<SceneObject*> Input::ObjectsAt(QPointF screen) const {
    std::vector<SceneObject*> hits;
    Scene* scene = runtime->CurrentScene();
    Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return hits;
    QVector3D world = cam->ScreenToWorldPoint(QVector3D(screen.x(), screen.y(), 0));
    for (BoxCollider* box : scene->FindComponents<BoxCollider>())
        if (box->IsActiveAndEnabled() && LayerEnabled(box->layer) && box->Contains(world))
            hits.push_back(&box->Object());
    // Front-most first: order 7 comes before order 5, and within order 5 serial 9 before serial 2.
    // An object hit through two colliders has equal keys, so its copies end up adjacent for unique
    // to remove.
    std::sort(hits.begin(), hits.end(), [](const SceneObject* a, const SceneObject* b) {
        DrawKey ka = _drawKey(a), kb = _drawKey(b);
        return ka.order != kb.order ? ka.order > kb.order : ka.serial > kb.serial;
    });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

PointerEvent Input::_event(QPointF screen) const {
    PointerEvent e;
    e.position = screen;
    e.pressPosition = pressPosition;
    e.delta = screen - lastPosition;
    e.hits = ObjectsAt(screen);
    e.touchCount = touchCount;
    return e;
}

PointerHandler* Input::_liveHandler() const {
    Scene* scene = runtime->CurrentScene();
    if (!pressTarget || !scene) return nullptr;
    // The stored target may already be destroyed, so its address is only compared, and the cast is
    // done on the component found in the scene.
    for (Component* c : scene->FindComponents<Component>())
        if (c == pressTarget && c->IsActiveAndEnabled()) return dynamic_cast<PointerHandler*>(c);
    return nullptr;
}

void Input::PointerPressed(QPointF screen, int touches) {
    runtime->Wake();
    touchCount = touches;
    position = lastPosition = pressPosition = screen;
    pressed = true;
    dragging = false;
    PointerEvent e = _event(screen);
    // Only the front-most hit is tried: if neither it nor an ancestor has a handler, the press
    // reaches nobody, even with handlers on objects behind it.
    pressTarget = e.hits.empty() ? nullptr : _handlerFor(e.hits.front());
    if (PointerHandler* h = _liveHandler()) h->OnPointerDown(e);
}

void Input::PointerMoved(QPointF screen, int touches) {
    runtime->Wake();
    touchCount = touches;
    position = screen;
    if (!pressed) return;
    PointerHandler* h = _liveHandler();
    QPointF moved = screen - pressPosition;
    // With a threshold of 10, a press at (0,0) moved to (6,0) is no drag yet; at (6,8) the
    // distance is 10 and it begins, with a delta of (0,8) from the last move. Coming back closer
    // does not end it.
    if (!dragging && std::hypot(moved.x(), moved.y()) >= dragThreshold) {
        dragging = true;
        if (h) h->OnBeginDrag(_event(screen));
    }
    if (dragging && h) h->OnDrag(_event(screen));
    lastPosition = screen;
}

void Input::PointerReleased(QPointF screen, int touches) {
    runtime->Wake();
    touchCount = touches;
    position = screen;
    if (!pressed) return;
    pressed = false;
    PointerEvent e = _event(screen);
    if (PointerHandler* h = _liveHandler()) {
        h->OnPointerUp(e);
        if (dragging) h->OnEndDrag(e);
    }
    dragging = false;
    pressTarget = nullptr;
}

// Affects hit tests only; a press already under way keeps its handler.
void Input::SetLayerEnabled(int layer, bool on) {
    if (on)
        disabledLayers.erase(layer);
    else
        disabledLayers.insert(layer);
}

void Input::KeyPressed(int key) {
    runtime->Wake();
    // Repeated presses of a held key are not recorded as new ones.
    if (held.insert(key).second) downThisFrame.insert(key);
}

void Input::KeyReleased(int key) {
    runtime->Wake();
    held.erase(key);
}

// The handler of a press under way gets no OnPointerUp, and the release that follows is ignored.
// Disabled layers stay disabled.
void Input::Reset() {
    pressed = dragging = false;
    pressTarget = nullptr;
    held.clear();
    downThisFrame.clear();
    touchCount = 0;
}

} // namespace Platform
