#pragma once

#include <QString>

#include <functional>

namespace Platform {
class Runtime;
class Scene;
class SceneObject;
} // namespace Platform

namespace Felt {

class ScenesComponent;

// The objects every screen carries: the main camera with its fade overlay, the background, the
// canvas with the scene navigator, the shared sound effects and, when given, a music loop.
struct ScreenObjects {
    Platform::SceneObject* camera = nullptr;
    Platform::SceneObject* canvas = nullptr;
    ScenesComponent* scenes = nullptr;
};
ScreenObjects BuildScreen(Platform::Scene& scene, const QString& musicClip = {});

// A SimpleButton on a child of the canvas bound to the widget `name`; `onClick` runs on clicks.
// Missing widgets are skipped.
void BindButton(Platform::Scene& scene, Platform::SceneObject* canvas, const QString& name,
                std::function<void()> onClick);

// Runs `onActivated` when the scene's key shortcut `name` (a QML Shortcut) fires; the
// connection lives as long as `owner`. A missing shortcut is skipped.
void BindShortcut(Platform::Scene& scene, Platform::SceneObject* owner, const QString& name,
                  std::function<void()> onActivated);

// The scenes of the app. Screens not built yet show a placeholder with their name.
void RegisterScenes(Platform::Runtime& runtime);

} // namespace Felt
