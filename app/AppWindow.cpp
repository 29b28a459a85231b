/*
 * Builds the stage, an item tree that can exist without a window, and hangs from it the sprite
 * view, the widget host and the runtime's scenes. Open loads a scene into that tree, while the
 * first call of Window() makes the real window and moves the stage under its content item. From
 * then on sizes flow downward: window content to stage, stage to view and widget host.
 */
#include "app/AppWindow.h"

#include "platform/HouseAds.h"
#include "promotion/PromotionScenes.h"
#include "screens/SceneSetup.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

AppWindow::AppWindow(int width, int height)
    : stage(std::make_unique<QQuickItem>()), size(width, height) {
    warmUp.Start();
    engine = std::make_unique<QQmlEngine>();
    stage->setSize(QSizeF(width, height));
    widgetHost = new QQuickItem(stage.get());
    runtime = std::make_unique<Platform::Runtime>(engine.get(), widgetHost);
    runtime->SetServices(std::make_unique<Platform::DesktopServices>());
    _installAds();
    view = new Platform::SceneView(*runtime, stage.get());
    // Widgets above the sprites; where no widget takes a press, it reaches the view.
    view->setZ(0);
    widgetHost->setZ(1);
    auto fit = [this] {
        view->setSize(stage->size());
        widgetHost->setSize(stage->size());
    };
    QObject::connect(stage.get(), &QQuickItem::widthChanged, view, fit);
    QObject::connect(stage.get(), &QQuickItem::heightChanged, view, fit);
    // The stage got its size before the signals were connected, so the first fit is made by hand.
    fit();
    RegisterScenes(*runtime);
    // A new scene starts before it is first drawn: its background and fade are in place then.
    runtime->onSceneLoaded = [](Platform::Scene& scene) {
        DecorateScene(scene);
        scene.RunStarts();
    };
    driver = std::make_unique<Platform::FrameDriver>(*runtime, view);
}

// The driver was built on the runtime, and the runtime on the engine and the widget host, so they
// go in that order while the engine and the stage still exist.
AppWindow::~AppWindow() {
    driver.reset();
    runtime.reset();
}

void AppWindow::_installAds() {
    QString provider = AppContext::Current().launch.ads;
    // The command line wins over the stored preference: "--ads none" ends at the test below even
    // when the setting says house.
    if (provider.isEmpty())
        provider = PreferenceStore::Shared().GetString(PreferenceKeys::ads, QString());
    if (provider != QLatin1String("house")) return;
    auto board = std::make_shared<Platform::HouseAdBoard>(engine.get(), stage.get());
    // The callbacks keep a plain pointer, so they may be called only while the runtime lives.
    Platform::Runtime* rt = runtime.get();
    board->mayCover = [rt] { return rt->PlayIsAtRest(); };
    board->now = [rt] { return rt->GetTime().time; };
    runtime->GetServices().SetAdProviders(std::make_unique<Platform::HouseAdvertisingSdk>(board),
                                          std::make_unique<Platform::HouseUtilityAdService>(board));
}

QQuickWindow& AppWindow::Window() {
    if (!window) _makeWindow();
    return *window;
}

void AppWindow::_makeWindow() {
    warmUp.Finish();
    window = std::make_unique<QQuickWindow>();
    window->setTitle(QStringLiteral("Felt"));
    window->resize(size);
    window->setMinimumSize(minimumSize);
    window->setColor(QColor(0x0b, 0x3d, 0x22));
    QQuickItem* content = window->contentItem();
    stage->setParentItem(content);
    // The content item gets the window's size only once the window is shown.
    auto fit = [this, content] { stage->setSize(content->size()); };
    // Until the content changes size, the stage keeps the size given to the constructor.
    QObject::connect(content, &QQuickItem::widthChanged, stage.get(), fit);
    QObject::connect(content, &QQuickItem::heightChanged, stage.get(), fit);
    view->forceActiveFocus();
}

void AppWindow::Open(const QString& sceneName) {
    // Recorded before the load, so code that the load runs already finds the new name.
    AppContext::Current().currentScene = sceneName;
    runtime->LoadScene(sceneName);
    view->forceActiveFocus();
}

} // namespace Felt
