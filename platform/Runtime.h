#pragma once

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Time.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

namespace Platform {

// How to make a scene: its widgets (a QML file whose root holds the scene's presets as
// properties) and the code that creates its objects and components.
struct SceneDefinition {
    QUrl qml;
    std::function<void(Scene&)> build;
};

// Everything that outlives a scene: the clock, input, services, the scene table and the one
// current scene. All of it runs on the GUI thread.
class Runtime {
public:
    // Without an engine and host item, scenes get no widgets (enough for most tests).
    explicit Runtime(QQmlEngine* engine = nullptr, QQuickItem* widgetHost = nullptr);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    void RegisterScene(const QString& name, SceneDefinition definition);
    bool HasScene(const QString& name) const { return scenes.count(name) > 0; }
    // Used for names without a definition; it gets the unknown name as the scene name.
    void SetMissingScene(SceneDefinition definition) { missing = std::move(definition); }

    // Destroys the current scene and makes the named one. Inside a frame the load waits for the
    // end of that frame, so the running component finishes on a live scene.
    void LoadScene(const QString& name);
    Scene* CurrentScene() const { return scene.get(); }
    // An empty scene with no widgets; tests build their objects in it.
    Scene& NewEmptyScene(const QString& name = QStringLiteral("Test"));

    // Advances the clock by `dt` seconds: as many fixed steps as the accumulator holds, then one
    // frame. Real time and the manual clock both come through here.
    void Tick(double dt);
    const Time& GetTime() const { return time; }
    Time& GetTime() { return time; }
    int FixedStepsInLastTick() const { return lastFixedSteps; }

    // Nothing would change in a step: no component needs steps or waits to start, no routine
    // polls, no pointer or key is held, no scene waits to load, and the frames that follow a
    // wake have passed. The frame driver then stops stepping until NextChangeTime or a Wake.
    bool AtRest() const;
    // Scene time of the next change due while at rest, or Component::never.
    double NextChangeTime() const;
    // Something changed outside the steps (input, a resize, a routine started from a reply):
    // steps go on for at least `wakeFrames` frames, so a component that notices a change one
    // frame late still does.
    void Wake();
    static constexpr int wakeFrames = 10;
    // Called by Wake, so a sleeping driver resumes.
    std::function<void()> onWake;

    QSizeF ScreenSize() const { return screenSize; }
    void SetScreenSize(QSizeF size);

    // No pointer is held and nothing in the scene moves: the only time a full-screen ad may
    // cover the screen.
    bool PlayIsAtRest() const;

    Input& GetInput() { return input; }
    Services& GetServices() { return *services; }
    void SetServices(std::unique_ptr<Services> s) { services = std::move(s); }

    QQmlEngine* Engine() const { return engine; }
    // A QML component of the resources, for templates and item lists.
    QQuickItem* CreateItem(const QUrl& qml, QQuickItem* parent);

    std::function<void(Scene&)> onSceneLoaded;

private:
    void _loadNow(const QString& name);
    void _passIdle(double idle);
    QQuickItem* _createWidgets(const QUrl& qml);

    Time time;
    Input input;
    std::unique_ptr<Services> services;
    std::map<QString, SceneDefinition> scenes;
    SceneDefinition missing;
    std::unique_ptr<Scene> scene;
    QPointer<QQmlEngine> engine;
    QPointer<QQuickItem> widgetHost;
    QPointer<QQuickItem> widgets;
    QSizeF screenSize{100, 100};
    QString pendingScene;
    bool hasPendingScene = false;
    bool inTick = false;
    double accumulator = 0;
    int lastFixedSteps = 0;
    int framesToWake = wakeFrames;
    // The last tick ended at rest: the steps a longer frame holds would change nothing.
    bool resting = false;
};

} // namespace Platform
