#pragma once

#include "platform/SceneObject.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <vector>

namespace Platform {

class Camera;
class Runtime;
class SpriteRenderer;
struct Time;

// The objects of one loaded screen and the loop that drives their components.
class Scene {
public:
    Scene(Runtime& runtime, QString name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const QString& Name() const { return name; }
    Runtime& GetRuntime() const { return *runtime; }
    const Time& GetTime() const;

    SceneObject* CreateObject(const QString& objectName, SceneObject* parent = nullptr);
    // The first live object with that name, in creation order; inactive ones included.
    SceneObject* Find(const QString& objectName) const;
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const { return objects.size(); }

    template <class T> std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) found.push_back(t);
        return found;
    }

    // The camera of the object named "Main Camera", else the first camera.
    Camera* MainCamera() const;
    // Every sprite renderer that draws this frame (enabled, with a sprite, not fully transparent),
    // in drawing order (sorting order, then creation order): later entries are drawn on top.
    std::vector<SpriteRenderer*> DrawList() const;

    // The root of this scene's widgets (its QML), or null for a scene without widgets.
    QQuickItem* WidgetRoot() const { return widgetRoot; }
    void SetWidgetRoot(QQuickItem* root) { widgetRoot = root; }
    // A widget by objectName, searched through the whole widget tree.
    QQuickItem* FindWidget(const QString& objectName) const;
    // A preset of the scene: a property of its QML root.
    QVariant Preset(const char* property, const QVariant& fallback = {}) const;

    void RunStarts();
    void RunFixedStep();
    void RunFrame();
    void FlushDestroyed();
    bool IsBusy() const;
    // A step would change something: a component needs steps or waits to start, a routine polls.
    bool NeedsSteps() const;
    // The earliest time a component or a waiting routine changes by itself; Component::never.
    double NextChangeTime() const;

private:
    friend class SceneObject;

    void _register(Component* c);
    void _deleteObject(SceneObject* o);

    Runtime* runtime;
    QString name;
    uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components;
    std::vector<std::unique_ptr<Component>> removedComponents;
    QPointer<QQuickItem> widgetRoot;
    bool tearingDown = false;
};

} // namespace Platform
