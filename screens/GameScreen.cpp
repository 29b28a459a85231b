#include "screens/GameScreen.h"

#include "platform/QmlModule.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "screens/ScenesComponent.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/SolitaireComponent.h"
#include "widgets/SimpleButton.h"

#include <functional>

namespace Felt {

using namespace Platform;

namespace {

// Toolbar buttons keep the width their layout gives them, so they line up in one row or column.
void _bindToolButton(Scene& scene, SceneObject* canvas, const QString& name,
                     std::function<void()> onClick) {
    QQuickItem* item = scene.FindWidget(name);
    if (!item) return;
    SceneObject* o = scene.CreateObject(name, canvas);
    auto* widget = o->AddComponent<Widget>(item);
    o->AddComponent<SimpleButton>()->autoResizeWidth = false;
    widget->Connect(SIGNAL(clicked()), std::move(onClick));
}

Widget* _bindLabel(Scene& scene, SceneObject* canvas, const QString& name) {
    QQuickItem* item = scene.FindWidget(name);
    if (!item) return nullptr;
    return scene.CreateObject(name, canvas)->AddComponent<Widget>(item);
}

// Writes the game's title once the table has loaded it.
class GameTitleComponent : public Component {
public:
    SolitaireComponent* table = nullptr;
    void Update() override {
        if (!table || !table->game) return;
        if (QQuickItem* root = GetScene().WidgetRoot())
            root->setProperty("gameTitle", QString::fromStdString(table->game->title));
        AppContext::Current().lastGame = table->gameFile;
        SetEnabled(false);
    }
};

} // namespace

void BuildGameScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);

    SceneObject* bg = scene.CreateObject(QStringLiteral("TableBackground"));
    bg->AddComponent<SpriteRenderer>()->sortingOrder = -9000;

    SceneObject* tableObject = scene.CreateObject(QStringLiteral("Table"));
    auto* table = tableObject->AddComponent<SolitaireComponent>();
    table->cardset = scene.Preset("cardset", QStringLiteral("cardset4")).toString();
    table->bannerHeight = scene.Preset("bannerHeight", 200).toFloat();
    table->placeHolder = Resources::LoadSprite(
        scene.Preset("placeholderSprite", QStringLiteral("sprites/placeholder")).toString());
    table->bg = bg;
    // The command line names the game and deal of the first table only; later tables play the
    // stored default and deal at random.
    AppContext& context = AppContext::Current();
    // Also when the settings popup reloads the table under the scene's short name.
    context.currentScene = SceneNames::game;
    LaunchOptions& options = context.launch;
    table->gameFile = options.game;
    if (options.seed) table->startSeed = *options.seed;
    options.game.clear();
    options.seed.reset();
    table->movesText = _bindLabel(scene, screen.canvas, QStringLiteral("MovesText"));
    table->timeText = _bindLabel(scene, screen.canvas, QStringLiteral("TimeText"));
    screen.canvas->AddComponent<GameTitleComponent>()->table = table;

    ScenesComponent* nav = screen.scenes;
    table->onWin = [nav] { nav->ShowWinScene(); };
    _bindToolButton(scene, screen.canvas, QStringLiteral("MenuButton"),
                    [nav] { nav->SwitchToMenu(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("NewGameButton"),
                    [table] { table->NewGame(0); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("RestartButton"),
                    [table] { table->Restart(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("UndoButton"), [table] { table->Undo(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("RedoButton"), [table] { table->Redo(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("HintButton"), [table] { table->Hint(); });
}

void BuildWinScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    QString game = AppContext::Current().lastGame;
    if (game.isEmpty()) game = PreferenceStore::Shared().GetString(PreferenceKeys::defaultGame, {});
    if (QQuickItem* root = scene.WidgetRoot()) {
        auto* stats = screen.canvas->AddComponent<StatsComponent>();
        root->setProperty("gamesPlayed", stats->GetGamesPlayed(game));
        root->setProperty("gamesWon", stats->GetGamesWon(game));
    }
    ScenesComponent* nav = screen.scenes;
    BindButton(scene, screen.canvas, QStringLiteral("PlayAgainButton"),
               [nav, game] { nav->SwitchToGame(game); });
    BindButton(scene, screen.canvas, QStringLiteral("MenuButton"), [nav] { nav->SwitchToMenu(); });
}

void RegisterTableScenes(Runtime& runtime) {
    runtime.RegisterScene(SceneNames::game,
                          {Platform::QmlFile(QStringLiteral("GameScene")), BuildGameScene});
    runtime.RegisterScene(SceneNames::gameShort,
                          {Platform::QmlFile(QStringLiteral("GameScene")), BuildGameScene});
    runtime.RegisterScene(SceneNames::win,
                          {Platform::QmlFile(QStringLiteral("WinScene")), BuildWinScene});
}

} // namespace Felt
