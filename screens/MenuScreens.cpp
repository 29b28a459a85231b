/*
 * Assembles the selection, help and options screens and registers them with the runtime. Each
 * builder starts from BuildScreen, adds the screen's own component to the canvas, then ties named
 * buttons and shortcuts to that component or to the ScenesComponent used for navigation. The
 * lambdas hold plain pointers to these components, which sit on the same canvas object that the
 * bindings are given as parent or owner.
 */
#include "screens/MenuScreens.h"

#include "platform/QmlModule.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/HelpComponent.h"
#include "screens/OptionsComponent.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "screens/ScenesComponent.h"
#include "screens/SelectComponent.h"
#include "table/SolitaireComponent.h"

namespace Felt {

using namespace Platform;

void BuildSelectScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    SceneObject* previewObject = scene.CreateObject(QStringLiteral("SolitairePreview"));
    auto* preview = previewObject->AddComponent<SolitaireComponent>();
    // Marks this table as a preview; Manager::ClosePopup passes over such tables when it looks for
    // the game to save.
    preview->previewOnly = true;
    preview->debugKeys = false;
    // The second argument of each Preset is the value used when the scene's markup gives none, so
    // a scene file can change these without new code.
    preview->cardset = scene.Preset("cardset", QStringLiteral("cardset4")).toString();
    preview->bannerHeight = scene.Preset("bannerHeight", 200).toFloat();
    preview->placeHolder = Resources::LoadSprite(
        scene.Preset("placeholderSprite", QStringLiteral("sprites/placeholder")).toString());

    auto* select = screen.canvas->AddComponent<SelectComponent>();
    select->preview = preview;
    select->listButtonTemplate = QUrl(
        scene.Preset("listButton", QmlFile(QStringLiteral("ListButton")).toString()).toString());

    ScenesComponent* nav = screen.scenes;
    SceneObject* canvas = screen.canvas;
    BindButton(scene, canvas, QStringLiteral("BackButton"), [nav] { nav->SwitchToMenu(); });
    BindButton(scene, canvas, QStringLiteral("FilterAllButton"), [select] { select->Filter({}); });
    BindButton(scene, canvas, QStringLiteral("FilterFavoritesButton"),
               [select] { select->Filter(QStringLiteral("favorites")); });
    BindButton(scene, canvas, QStringLiteral("TypesButton"), [select] { select->ShowTypes(); });
    BindButton(scene, canvas, QStringLiteral("PlayButton"), [select] { select->Play(); });
    BindButton(scene, canvas, QStringLiteral("RulesButton"),
               [nav] { nav->SwitchToScene(SceneNames::help); });
    // Shortcuts repeat the actions of the buttons; a change to what Back, Rules or Play does has
    // to be made in both places.
    BindShortcut(scene, canvas, QStringLiteral("BackShortcut"), [nav] { nav->SwitchToMenu(); });
    BindShortcut(scene, canvas, QStringLiteral("RulesShortcut"),
                 [nav] { nav->SwitchToScene(SceneNames::help); });
    BindShortcut(scene, canvas, QStringLiteral("PlayShortcut"), [select] { select->Play(); });
    // The favourite switch is bound by hand because BindButton listens to clicked() and this
    // handler needs toggled(). A scene without the widget simply gets no binding.
    if (QQuickItem* toggle = scene.FindWidget(QStringLiteral("ToggleFavorite")))
        scene.CreateObject(QStringLiteral("ToggleFavorite"), canvas)
            ->AddComponent<Widget>(toggle)
            ->Connect(SIGNAL(toggled()), [select] { select->ToggleFavorite(); });
}

void BuildHelpScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    screen.canvas->AddComponent<HelpComponent>();
    ScenesComponent* nav = screen.scenes;
    // Help returns through Back, whereas the selection screen goes straight to the menu.
    BindButton(scene, screen.canvas, QStringLiteral("BackButton"), [nav] { nav->Back(); });
    BindShortcut(scene, screen.canvas, QStringLiteral("BackShortcut"), [nav] { nav->Back(); });
}

void BuildOptionsScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    auto* options = screen.canvas->AddComponent<OptionsComponent>();
    ScenesComponent* nav = screen.scenes;
    BindButton(scene, screen.canvas, QStringLiteral("BackButton"), [nav] { nav->Back(); });
    // Save reads the widgets of this scene, so it must run before Back leaves it. The back button
    // and its shortcut skip Save, and the choices made here are then dropped.
    BindButton(scene, screen.canvas, QStringLiteral("SaveButton"), [options, nav] {
        options->Save();
        nav->Back();
    });
    BindShortcut(scene, screen.canvas, QStringLiteral("BackShortcut"), [nav] { nav->Back(); });
}

void RegisterMenuScreens(Runtime& runtime) {
    // Pairs a scene name with its QML file and the builder that fills it; navigation must use the
    // same SceneNames constant to reach it.
    runtime.RegisterScene(SceneNames::select,
                          {QmlFile(QStringLiteral("SelectScene")), BuildSelectScene});
    runtime.RegisterScene(SceneNames::help, {QmlFile(QStringLiteral("HelpScene")), BuildHelpScene});
    runtime.RegisterScene(SceneNames::options,
                          {QmlFile(QStringLiteral("OptionsScene")), BuildOptionsScene});
}

} // namespace Felt
