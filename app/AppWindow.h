#pragma once

#include "platform/FrameDriver.h"
#include "platform/GraphicsWarmUp.h"
#include "platform/Runtime.h"
#include "platform/SceneView.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

#include <memory>

namespace Felt {

// The main window: the sprite view under the scene's widgets, the runtime and its scenes. The
// window itself is made on first use, so the first scene is built while its graphics load.
class AppWindow {
public:
    // Below this the buttons of the screens no longer fit side by side.
    static constexpr QSize minimumSize{480, 360};

    AppWindow(int width, int height);
    ~AppWindow();

    QQuickWindow& Window();
    Platform::Runtime& GetRuntime() { return *runtime; }
    Platform::SceneView& View() { return *view; }
    // Loads the first scene and records it as the current one.
    void Open(const QString& sceneName);
    void StartRealTime() { driver->Start(); }

private:
    // The house provider draws placeholder ads when the command line or the setting asks.
    void _installAds();
    void _makeWindow();

    Platform::GraphicsWarmUp warmUp;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    // What is drawn (the sprite view, the widgets above it, the ads' layer) hangs from this
    // item, which joins the window's content once there is a window.
    std::unique_ptr<QQuickItem> stage;
    QQuickItem* widgetHost = nullptr;
    std::unique_ptr<Platform::Runtime> runtime;
    Platform::SceneView* view = nullptr;
    std::unique_ptr<Platform::FrameDriver> driver;
    QSize size;
};

} // namespace Felt
