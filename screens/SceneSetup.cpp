/*
 * Builds the parts that screens have in common and registers the scenes with the runtime.
 * BuildScreen creates the camera, background, canvas and sound objects and returns the ones a
 * builder needs; BindButton and BindShortcut then connect named QML objects to C++ callbacks. The
 * menu and the placeholder screen are built here from the same pieces, while the table, selection,
 * help, options and statistics screens are registered through their own functions.
 */
#include "screens/SceneSetup.h"

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/QmlModule.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/GameScreen.h"
#include "screens/MenuComponent.h"
#include "screens/MenuScreens.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "screens/StatsScreen.h"
#include "settings/PreferenceStore.h"
#include "widgets/BackgroundComponent.h"
#include "widgets/FadeInComponent.h"
#include "widgets/MusicComponent.h"
#include "widgets/SimpleButton.h"
#include "widgets/SoundEffectsComponent.h"

namespace Felt {

using namespace Platform;

ScreenObjects BuildScreen(Scene& scene, const QString& musicClip) {
    ScreenObjects screen;
    screen.camera = scene.CreateObject(QStringLiteral("Main Camera"));
    auto* cam = screen.camera->AddComponent<Camera>();
    // This is half the height of the view, so the default of 540 shows 1080 units from top to
    // bottom.
    cam->orthographicSize = scene.Preset("orthographicSize", 540).toFloat();
    screen.camera->AddComponent<FadeInComponent>();

    SceneObject* background = scene.CreateObject(QStringLiteral("Background"));
    auto* picture = background->AddComponent<BackgroundComponent>();
    picture->color = Color::White();

    screen.canvas = scene.CreateObject(QStringLiteral("Canvas"));
    screen.canvas->AddComponent<Canvas>(scene.WidgetRoot());
    screen.scenes = screen.canvas->AddComponent<ScenesComponent>();

    scene.CreateObject(QStringLiteral("SoundEffects"))->AddComponent<SoundEffectsComponent>();
    // Without a clip name no music object is made at all, so a screen is silent unless its builder
    // asks for a loop.
    if (!musicClip.isEmpty()) {
        SceneObject* music = scene.CreateObject(QStringLiteral("Music"));
        auto* source = music->AddComponent<AudioSource>();
        source->clip = Resources::LoadAudio(musicClip);
        source->loop = true;
        source->playOnAwake = true;
        source->volume = 0.6f;
        music->AddComponent<MusicComponent>();
    }
    return screen;
}

void BindButton(Scene& scene, SceneObject* canvas, const QString& name,
                std::function<void()> onClick) {
    QQuickItem* item = scene.FindWidget(name);
    // A name that the scene's QML lacks is passed over quietly, so a misspelt one shows up only as
    // a button that does nothing.
    if (!item) return;
    SceneObject* o = scene.CreateObject(name, canvas);
    auto* widget = o->AddComponent<Widget>(item);
    o->AddComponent<SimpleButton>();
    widget->Connect(SIGNAL(clicked()), std::move(onClick));
}

namespace {

// Keeps the signal connections of a scene's shortcuts.
class ShortcutHooks : public Component {
public:
    // Owned by a component, the hooks last as long as the object that the shortcuts were bound to.
    std::vector<std::unique_ptr<SignalHook>> hooks;
};

} // namespace

void BindShortcut(Scene& scene, SceneObject* owner, const QString& name,
                  std::function<void()> onActivated) {
    QQuickItem* root = scene.WidgetRoot();
    // Searched as a plain QObject from the root, because a QML Shortcut is not a QQuickItem.
    QObject* shortcut = root ? root->findChild<QObject*>(name) : nullptr;
    if (!shortcut || !owner) return;
    // One holder gathers the hooks of all shortcuts with the same owner. Each shortcut adds two,
    // so the three of the selection screen make six on its canvas.
    auto* hooks = owner->GetComponent<ShortcutHooks>();
    if (!hooks) hooks = owner->AddComponent<ShortcutHooks>();
    // A platform's standard key that equals one of the explicit ones makes the shortcut
    // ambiguous with itself; each press then comes as the ambiguous signal instead.
    hooks->hooks.push_back(
        std::make_unique<SignalHook>(shortcut, SIGNAL(activated()), onActivated));
    // The first hook took a copy of the callback, so this last one may move it. Moving it earlier
    // would leave the second hook without a function to call.
    hooks->hooks.push_back(std::make_unique<SignalHook>(shortcut, SIGNAL(activatedAmbiguously()),
                                                        std::move(onActivated)));
}

namespace {

void _buildMenu(Scene& scene) {
    // Said once per run: the first menu after the store found it cannot write.
    if (QQuickItem* root = scene.WidgetRoot())
        if (QString notice = PreferenceStore::Shared().TakeWriteNotice(); !notice.isEmpty())
            root->setProperty("notice", notice);
    ScreenObjects screen = BuildScreen(scene, QStringLiteral("music/menuLoop"));
    screen.canvas->AddComponent<MenuComponent>();
    ScenesComponent* nav = screen.scenes;
    BindButton(scene, screen.canvas, QStringLiteral("PlayButton"),
               [nav] { nav->SwitchToGame({}); });
    BindButton(scene, screen.canvas, QStringLiteral("GamesButton"),
               [nav] { nav->SwitchToScene(SceneNames::select); });
    BindButton(scene, screen.canvas, QStringLiteral("OptionsButton"),
               [nav] { nav->ShowOptions(); });
    BindButton(scene, screen.canvas, QStringLiteral("StatsButton"),
               [nav] { nav->SwitchToScene(SceneNames::stats); });
    BindButton(scene, screen.canvas, QStringLiteral("QuitButton"), [nav] { nav->Quit(); });
}

void _buildPlaceholder(Scene& scene) {
    // The title is the scene name without its folder: "Scenes/WinScene" is shown as "WinScene".
    if (QQuickItem* root = scene.WidgetRoot())
        root->setProperty("sceneTitle", QString(scene.Name()).remove(QStringLiteral("Scenes/")));
    ScreenObjects screen = BuildScreen(scene);
    ScenesComponent* nav = screen.scenes;
    BindButton(scene, screen.canvas, QStringLiteral("BackButton"), [nav] { nav->Back(); });
}

} // namespace

// Has to run before a scene is loaded by name, since a name that is not registered falls to the
// placeholder set at the end.
void RegisterScenes(Runtime& runtime) {
    const QUrl placeholderQml = Platform::QmlFile(QStringLiteral("PlaceholderScene"));
    runtime.RegisterScene(SceneNames::menu,
                          {Platform::QmlFile(QStringLiteral("MenuScene")), _buildMenu});
    RegisterTableScenes(runtime);
    RegisterMenuScreens(runtime);
    RegisterStatsScene(runtime);
    // A scene name without a screen shows its name and a way back.
    runtime.SetMissingScene({placeholderQml, _buildPlaceholder});
}

} // namespace Felt
