#include "app/AppWindow.h"

#include "platform/HouseAds.h"
#include "promotion/PromotionScenes.h"
#include "screens/SceneSetup.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

AppWindow::AppWindow(int width, int height)
    : engine(std::make_unique<QQmlEngine>()), window(std::make_unique<QQuickWindow>()) {
    window->setTitle(QStringLiteral("Felt"));
    window->resize(width, height);
    window->setMinimumSize(minimumSize);
    window->setColor(QColor(0x0b, 0x3d, 0x22));
    QQuickItem* content = window->contentItem();
    widgetHost = new QQuickItem(content);
    runtime = std::make_unique<Platform::Runtime>(engine.get(), widgetHost);
    runtime->SetServices(std::make_unique<Platform::DesktopServices>());
    _installAds(content);
    view = new Platform::SceneView(*runtime, content);
    // Widgets above the sprites; where no widget takes a press, it reaches the view.
    view->setZ(0);
    widgetHost->setZ(1);
    auto fit = [this, content] {
        view->setSize(content->size());
        widgetHost->setSize(content->size());
    };
    QObject::connect(content, &QQuickItem::widthChanged, view, fit);
    QObject::connect(content, &QQuickItem::heightChanged, view, fit);
    view->setSize(QSizeF(width, height));
    widgetHost->setSize(QSizeF(width, height));
    RegisterScenes(*runtime);
    // A new scene starts before it is first drawn: its background and fade are in place then.
    runtime->onSceneLoaded = [](Platform::Scene& scene) {
        DecorateScene(scene);
        scene.RunStarts();
    };
    driver = std::make_unique<Platform::FrameDriver>(*runtime, view);
}

AppWindow::~AppWindow() {
    driver.reset();
    runtime.reset();
}

void AppWindow::_installAds(QQuickItem* content) {
    QString provider = AppContext::Current().launch.ads;
    if (provider.isEmpty())
        provider = PreferenceStore::Shared().GetString(PreferenceKeys::ads, QString());
    if (provider != QLatin1String("house")) return;
    auto board = std::make_shared<Platform::HouseAdBoard>(engine.get(), content);
    Platform::Runtime* rt = runtime.get();
    board->mayCover = [rt] { return rt->PlayIsAtRest(); };
    board->now = [rt] { return rt->GetTime().time; };
    runtime->GetServices().SetAdProviders(std::make_unique<Platform::HouseAdvertisingSdk>(board),
                                          std::make_unique<Platform::HouseUtilityAdService>(board));
}

void AppWindow::Open(const QString& sceneName) {
    AppContext::Current().currentScene = sceneName;
    runtime->LoadScene(sceneName);
    view->forceActiveFocus();
}

} // namespace Felt
