/*
 * Drives the current scene: a Tick runs the fixed steps that are due, then one frame, and last
 * makes a scene that was asked for meanwhile. Wake and AtRest let a driver sleep between changes:
 * a wake holds off rest for a number of frames, and the first long tick after a rest skips the
 * idle time instead of stepping through it. A load destroys the old scene, then its widgets,
 * before it builds the next from the table of definitions.
 */
#include "platform/Runtime.h"

#include "platform/Log.h"
#include "platform/SpriteImages.h"

#include <QQmlComponent>
#include <QQmlContext>

#include <algorithm>

namespace Platform {

namespace {
// Longer frames (a debugger stop, a suspended app) are cut so the fixed steps never pile up.
constexpr double maxFrame = 0.25;
// Float sums of 0.02 fall a hair short of the step; this keeps exact multiples exact.
constexpr double stepSlack = 1e-9;
} // namespace

Runtime::Runtime(QQmlEngine* e, QQuickItem* host)
    : input(*this), services(std::make_unique<Services>()), engine(e), widgetHost(host) {
    if (engine && !engine->imageProvider(QLatin1String(SpriteImageProvider::providerId)))
        engine->addImageProvider(QLatin1String(SpriteImageProvider::providerId),
                                 new SpriteImageProvider);
}

Runtime::~Runtime() {
    // The scene was given the widget root, so it goes while that root still exists.
    scene.reset();
    delete widgets.data();
}

void Runtime::RegisterScene(const QString& name, SceneDefinition definition) {
    scenes[name] = std::move(definition);
}

void Runtime::LoadScene(const QString& name) {
    Wake();
    if (inTick) {
        // A later request in the same tick overwrites this one, so only the last is loaded.
        pendingScene = name;
        hasPendingScene = true;
        return;
    }
    _loadNow(name);
}

Scene& Runtime::NewEmptyScene(const QString& name) {
    scene.reset();
    input.Reset();
    scene = std::make_unique<Scene>(*this, name);
    return *scene;
}

void Runtime::_loadNow(const QString& name) {
    scene.reset();
    input.Reset();
    delete widgets.data();
    auto it = scenes.find(name);
    if (it == scenes.end()) Log(QStringLiteral("scene not found: ") + name);
    const SceneDefinition& def = it != scenes.end() ? it->second : missing;
    scene = std::make_unique<Scene>(*this, name);
    // Made before `build` runs, so that code can already reach the widgets; null without QML or an
    // engine.
    widgets = def.qml.isEmpty() ? nullptr : _createWidgets(def.qml);
    scene->SetWidgetRoot(widgets);
    if (def.build) def.build(*scene);
    if (onSceneLoaded) onSceneLoaded(*scene);
}

QQuickItem* Runtime::_createWidgets(const QUrl& qml) {
    return CreateItem(qml, widgetHost);
}

QQuickItem* Runtime::CreateItem(const QUrl& qml, QQuickItem* parent) {
    if (!engine) return nullptr;
    QQmlComponent component(engine, qml);
    // The parent is set before the bindings run, so `anchors.fill: parent` holds from the start.
    QObject* object = component.beginCreate(engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && parent) {
        // The item parent places it on screen; the object parent owns it and deletes it with
        // itself.
        item->setParentItem(parent);
        item->setParent(parent);
    }
    component.completeCreate();
    if (!item) {
        Log(QStringLiteral("widgets not loaded: ") + component.errorString().trimmed());
        delete object;
        return nullptr;
    }
    return item;
}

void Runtime::SetScreenSize(QSizeF size) {
    if (size == screenSize) return;
    screenSize = size;
    Wake();
}

void Runtime::Wake() {
    framesToWake = wakeFrames;
    // Within a tick the fresh count is enough: AtRest reads it at the tick's end.
    if (onWake && !inTick) onWake();
}

bool Runtime::AtRest() const {
    if (framesToWake > 0 || hasPendingScene || input.PointerHeld() || input.AnyKey()) return false;
    return !(scene && scene->NeedsSteps());
}

double Runtime::NextChangeTime() const {
    return scene ? scene->NextChangeTime() : Component::never;
}

bool Runtime::PlayIsAtRest() const {
    return !input.PointerHeld() && !(scene && scene->IsBusy());
}

void Runtime::Tick(double dt) {
    dt = std::max(dt, 0.0);
    // With a step of 0.02, a tick of 5 s after a rest passes 4.98 s as idle and plays 0.02 s.
    // Without this the cap below would lose all but 0.25 s from the clock.
    if (resting && dt > time.fixedDeltaTime) {
        _passIdle(dt - time.fixedDeltaTime);
        dt = time.fixedDeltaTime;
    }
    dt = std::min(dt, maxFrame);
    inTick = true;
    lastFixedSteps = 0;
    if (scene) {
        scene->RunStarts();
        accumulator += dt;
        // From an empty accumulator, a `dt` of 0.05 with a step of 0.02 runs two steps and carries
        // 0.01 over.
        while (accumulator + stepSlack >= time.fixedDeltaTime) {
            accumulator -= time.fixedDeltaTime;
            time.fixedTime += time.fixedDeltaTime;
            ++time.fixedStepCount;
            ++lastFixedSteps;
            scene->RunFixedStep();
        }
        time.deltaTime = dt;
        time.time += dt;
        scene->RunFrame();
        scene->FlushDestroyed();
    } else {
        time.deltaTime = dt;
        time.time += dt;
    }
    ++time.frameCount;
    input.EndFrame();
    inTick = false;
    if (hasPendingScene) {
        hasPendingScene = false;
        _loadNow(pendingScene);
    }
    if (framesToWake > 0) --framesToWake;
    // Judged after a pending load, so the new scene decides whether the next long tick may skip.
    resting = AtRest();
}

void Runtime::_passIdle(double idle) {
    // At rest a step changes nothing, so the clock moves on over a sleep without running the
    // steps it held; the frame that ends the sleep is one step long.
    auto steps = int64_t((accumulator + idle + stepSlack) / time.fixedDeltaTime);
    // Keeps the part of a step left over: 0.01 held plus 4.98 idle makes 249 steps of 0.02 and
    // leaves 0.01.
    accumulator += idle - double(steps) * time.fixedDeltaTime;
    time.fixedTime += double(steps) * time.fixedDeltaTime;
    time.fixedStepCount += steps;
    time.time += idle;
}

} // namespace Platform
