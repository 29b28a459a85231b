/*
 * Holds the object tree: links, activity, attached components and transforms. Activity in the
 * hierarchy is not stored but found by walking up the parents, so SetParent and SetActive note it
 * before their change, and _activationChanged compares it afterwards and passes the difference
 * down. Destroy and RemoveComponent only set flags that Scene::FlushDestroyed acts on. World
 * transforms are computed from the parents at each call.
 */
#include "platform/SceneObject.h"

#include "platform/Scene.h"

#include <algorithm>

namespace Platform {

SceneObject::SceneObject(Scene& s, QString n, uint64_t id)
    : name(std::move(n)), scene(&s), serial(id) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetParent(SceneObject* newParent) {
    // A loop in the tree would keep the walks up the parents from ending: if A is above B, giving
    // A the parent B does nothing.
    if (newParent == parent || newParent == this || (newParent && IsAncestorOf(newParent))) return;
    bool wasActive = ActiveInHierarchy();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    _activationChanged(wasActive);
}

SceneObject* SceneObject::FindChild(const QString& childName) const {
    for (SceneObject* c : children)
        if (!c->destroyed && c->name == childName) return c;
    return nullptr;
}

bool SceneObject::IsAncestorOf(const SceneObject* other) const {
    for (const SceneObject* o = other ? other->parent : nullptr; o; o = o->parent)
        if (o == this) return true;
    return false;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->active) return false;
    return true;
}

void SceneObject::SetActive(bool on) {
    if (on == active) return;
    bool wasActive = ActiveInHierarchy();
    active = on;
    _activationChanged(wasActive);
}

void SceneObject::_activationChanged(bool wasActive) {
    bool nowActive = ActiveInHierarchy();
    // Switching an object on under an inactive parent changes only its flag; the callbacks come
    // when the parent is activated.
    if (wasActive == nowActive || destroyed) return;
    for (auto& c : components) {
        if (c->destroyed) continue;
        if (nowActive && !c->awoken) {
            c->awoken = true;
            c->Awake();
        }
        if (c->enabled) nowActive ? c->OnEnable() : c->OnDisable();
    }
    // A copy, because callbacks may reparent children during the loop.
    for (SceneObject* child : std::vector<SceneObject*>(children))
        if (child->active) child->_activationChanged(wasActive);
}

void SceneObject::Destroy() {
    if (destroyed) return;
    _markDestroyed();
}

void SceneObject::_markDestroyed() {
    destroyed = true;
    for (SceneObject* child : children)
        child->_markDestroyed();
}

void SceneObject::_attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    scene->_register(raw);
    if (!ActiveInHierarchy()) return;
    raw->awoken = true;
    raw->Awake();
    // Both flags are read after Awake, which may have disabled or removed the component.
    if (raw->enabled && !raw->destroyed) raw->OnEnable();
}

void SceneObject::RemoveComponent(Component* c) {
    if (c && c->owner == this) c->destroyed = true;
}

QMatrix4x4 SceneObject::LocalMatrix() const {
    QMatrix4x4 m;
    m.translate(localPosition);
    m.rotate(localRotation);
    // Each call multiplies on the right, so a point is scaled first: with scale 2, a quarter turn
    // and translation (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and then (5, 2,
    // 0).
    m.scale(localScale);
    return m;
}

QMatrix4x4 SceneObject::WorldMatrix() const {
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

QVector3D SceneObject::Position() const {
    return parent ? parent->WorldMatrix().map(localPosition) : localPosition;
}

void SceneObject::SetPosition(const QVector3D& world) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0,
    // 0).
    localPosition = parent ? parent->WorldMatrix().inverted().map(world) : world;
}

QQuaternion SceneObject::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(const QQuaternion& world) {
    localRotation = parent ? parent->Rotation().inverted() * world : world;
}

QVector3D SceneObject::LossyScale() const {
    // Multiplied axis by axis, leaving rotation out: (2, 1, 1) over (3, 1, 1) gives (6, 1, 1) at
    // whatever angle.
    return parent ? parent->LossyScale() * localScale : localScale;
}

void SceneObject::SetLocalAngle(float degrees) {
    localRotation = QQuaternion::fromAxisAndAngle(0, 0, 1, degrees);
}

} // namespace Platform
