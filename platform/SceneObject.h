#pragma once

#include "platform/Component.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Scene;

// An object of a scene: a name, a place in the hierarchy, a transform and its components.
// The scene owns every object; children are kept in creation order.
class SceneObject {
public:
    SceneObject(Scene& scene, QString name, uint64_t serial);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& GetScene() const { return *scene; }
    uint64_t Serial() const { return serial; }

    QString name;
    QVector3D localPosition;
    QVector3D localScale{1, 1, 1};
    QQuaternion localRotation;

    SceneObject* Parent() const { return parent; }
    // Keeps the local transform; a null parent makes the object a root.
    void SetParent(SceneObject* newParent);
    const std::vector<SceneObject*>& Children() const { return children; }
    SceneObject* FindChild(const QString& childName) const;
    bool IsAncestorOf(const SceneObject* other) const;

    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed; }
    // Deferred to the end of the frame; children go with the object.
    void Destroy();

    QMatrix4x4 LocalMatrix() const;
    QMatrix4x4 WorldMatrix() const;
    QVector3D Position() const;
    void SetPosition(const QVector3D& world);
    QQuaternion Rotation() const;
    void SetRotation(const QQuaternion& world);
    QVector3D LossyScale() const;
    // Rotation about the depth axis, in degrees.
    void SetLocalAngle(float degrees);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        _attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Deferred to the end of the frame, like Destroy.
    void RemoveComponent(Component* c);

private:
    friend class Scene;

    void _attach(std::unique_ptr<Component> c);
    void _activationChanged(bool wasActive);
    void _markDestroyed();

    Scene* scene;
    uint64_t serial;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    bool active = true;
    bool destroyed = false;
};

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Platform
