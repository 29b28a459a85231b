/*
 * Builds the table scene and the win scene and registers both. BuildGameScene creates the table,
 * sets it up from presets, stored settings and launch options, then ties labels, toolbar, theme
 * picker, popup and shortcuts to it. The handlers run later and hold the table, the navigation and
 * the manager as plain pointers, while the QML items they need are held in QPointer. The
 * application context carries data from one scene to the next: the last game, the game and seed to
 * launch, and the last win, which the table writes and the win scene reads.
 */
#include "screens/GameScreen.h"

#include "platform/QmlModule.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "screens/HelpComponent.h"
#include "screens/Manager.h"
#include "screens/OwnedItem.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "screens/ScenesComponent.h"
#include "settings/AppContext.h"
#include "settings/GameList.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/AutoPlayer.h"
#include "table/Cardset.h"
#include "table/SolitaireComponent.h"
#include "widgets/SimpleButton.h"
#include "widgets/Theme.h"

#include <QPointer>

#include <cmath>
#include <functional>

namespace Felt {

using namespace Platform;

namespace {

// Toolbar buttons keep the width their layout gives them, so they line up in one row or column.
void _bindToolButton(Scene& scene, SceneObject* canvas, const QString& name,
                     std::function<void()> onClick) {
    QQuickItem* item = scene.FindWidget(name);
    // A layout may leave a button out; then nothing is bound and no object is made.
    if (!item) return;
    SceneObject* o = scene.CreateObject(name, canvas);
    auto* widget = o->AddComponent<Widget>(item);
    o->AddComponent<SimpleButton>()->autoResizeWidth = false;
    widget->Connect(SIGNAL(clicked()), std::move(onClick));
}

Widget* _bindLabel(Scene& scene, SceneObject* canvas, const QString& name) {
    QQuickItem* item = scene.FindWidget(name);
    // The caller stores the null as it is, so the table's text fields can be null in a layout
    // without these labels.
    if (!item) return nullptr;
    return scene.CreateObject(name, canvas)->AddComponent<Widget>(item);
}

// Writes the game's title once the table has loaded it, and the deal's code whenever a new deal
// changes it.
class GameTitleComponent : public Component {
public:
    SolitaireComponent* table = nullptr;
    void Update() override {
        // The table may get its game some updates after the scene starts, so this is asked again
        // each time.
        if (!table || !table->game) return;
        QQuickItem* root = GetScene().WidgetRoot();
        if (!titled) {
            if (root) root->setProperty("gameTitle", QString::fromStdString(table->game->title));
            // Noted once per scene. The win scene looks up its record under this name, and a kept
            // game is taken up again under it.
            AppContext::Current().lastGame = table->gameFile;
            titled = true;
        }
        QString code = table->DealCode();
        // Here and below, a property is written only when its value differs from the one last
        // shown. The remembered values start empty or false, so the first write comes with the
        // first value that differs from that.
        if (code != shownCode && root) root->setProperty("dealCode", code);
        shownCode = code;
        // Turning the mark off gives an empty text, which clears a mark already on screen.
        const QString mark = table->showLiveMark ? table->liveMark.Text() : QString();
        if (mark != shownMark && root) root->setProperty("dealMark", mark);
        shownMark = mark;
        const bool finish = table->CanFinish();
        if (finish != shownFinish && root) root->setProperty("canFinish", finish);
        shownFinish = finish;
        const bool finding = table->FindingDeal();
        if (finding != shownFinding && root) root->setProperty("findingDeal", finding);
        shownFinding = finding;
    }

private:
    bool titled = false;
    bool shownFinding = false;
    bool shownFinish = false;
    QString shownCode;
    QString shownMark;
};

// The card set chosen on the options screen. The first set's faces are the classic ones the
// theme sheets carry, so it keeps the theme's backs; the others bring their own sheet and backs.
void _applyCardset(SolitaireComponent* table) {
    int set = PreferenceStore::Shared().GetInt(PreferenceKeys::cardset, 0);
    // Set 0 and numbers out of range change nothing, so the table keeps the card set of its
    // preset.
    if (set < 1 || set >= SolitaireEngine::Cardset::Count()) return;
    // The stored number counts from 0 and the names from 1: a stored 1 selects "cardset2".
    QString name = QStringLiteral("cardset") + QString::number(set + 1);
    table->cardset = name;
    table->cardback = name;
}

// One picture of the theme picker: a widget from the template under the content area, with the
// picture as its first child.
SceneObject* _themeItem(Scene& scene, const QUrl& qml, SceneObject* parent) {
    auto* area = parent ? parent->GetComponent<Widget>() : nullptr;
    // The new item needs the parent's widget as its visual parent; without one there is nowhere to
    // put it.
    if (!area || !area->item) return nullptr;
    QQuickItem* item = scene.GetRuntime().CreateItem(qml, area->item);
    if (!item) return nullptr;
    SceneObject* o = scene.CreateObject(QStringLiteral("ThemeItem"), parent);
    auto* w = o->AddComponent<Widget>(item);
    o->AddComponent<OwnedItem>(item);
    auto* detail = o->AddComponent<ThemeDetail>();
    // The click goes to the detail component on the same object, so the handler and its target
    // belong together.
    w->Connect(SIGNAL(clicked()), [detail] { detail->ApplyTheme(); });
    if (auto* image = item->findChild<QQuickItem*>(QStringLiteral("ThemeImage"))) {
        SceneObject* picture = scene.CreateObject(QStringLiteral("image"), o);
        picture->AddComponent<Widget>(image);
        picture->AddComponent<UiImage>();
    }
    return o;
}

// The theme items: the card backs (the back of each theme sheet), the back designs and the
// table backgrounds that the resources hold, numbered in display order.
void _fillThemes(ThemeManager& themes) {
    using Type = ThemeType::ItemType;
    SolitaireEngine::Cardset order;
    order.LoadIndices("cardset4");
    // The place of the card back in the layout of cardset4. The same place is used in each theme
    // sheet below, so those sheets must follow that layout.
    const int backCell = order[SolitaireEngine::Cardset::cardback];
    // Only counted here: the pictures are decoded when the picker shows them, so the table's
    // first frame does not wait for every sheet of every theme.
    for (int id = 0;; ++id) {
        QString path = QStringLiteral("cardsets/cardBack") + QString::number(id);
        // Stops at the first number whose sheet has too few cells, so the numbers must run without
        // gaps: with 0, 1 and 3 present, only 0 and 1 are listed. A negative place means the
        // layout names no back, and the list stays empty.
        if (backCell < 0 || backCell >= Resources::SheetCellCount(path)) break;
        themes.cardBacks.push_back({id, nullptr, id == 0, Type::CardBack, [path, backCell] {
                                        std::vector<SpritePtr> sheet = Resources::LoadSprites(path);
                                        // Checked again after decoding, because the loaded sheet
                                        // is what gets indexed; a sheet that comes out too short
                                        // gives a null picture.
                                        return backCell < int(sheet.size())
                                                   ? sheet[size_t(backCell)]
                                                   : nullptr;
                                    }});
    }
    for (int id = 0;; ++id) {
        QString path = QStringLiteral("cardsets/cardFront") + QString::number(id);
        // The same rule as for the sheets: the first missing number ends the list, whatever
        // follows it.
        if (!Resources::ImageExists(path)) break;
        themes.cardFronts.push_back({id, nullptr, id == 0, Type::CardFront,
                                     [path] { return Resources::LoadSprite(path); }});
    }
    for (int id = 0;; ++id) {
        QString path = QStringLiteral("cardsets/bg") + QString::number(id);
        // Backgrounds are counted on their own, so there may be more or fewer of them than backs
        // or fronts.
        if (!Resources::ImageExists(path)) break;
        themes.backgrounds.push_back({id, nullptr, id == 0, Type::Background,
                                      [path] { return Resources::LoadSprite(path); }});
    }
}

ThemeManager* _buildThemePicker(Scene& scene, SceneObject* canvas) {
    SceneObject* o = scene.CreateObject(QStringLiteral("Themes"), canvas);
    // Configured while inactive, so the first-start defaults are there when it wakes.
    o->SetActive(false);
    auto* themes = o->AddComponent<ThemeManager>();
    _fillThemes(*themes);
    if (QQuickItem* area = scene.FindWidget(QStringLiteral("TabAreaContent"))) {
        themes->tabAreaContent = scene.CreateObject(QStringLiteral("TabAreaContent"), o);
        themes->tabAreaContent->AddComponent<Widget>(area);
    }
    // The preset holds the address as text, so the default goes through a string and back to have
    // the same form.
    QUrl qml(scene.Preset("themeItem", QmlFile(QStringLiteral("ThemeItem")).toString()).toString());
    Scene* s = &scene;
    // Keeps the scene's address, so the template must not be called once the scene is gone.
    themes->cardTemplate = [s, qml](SceneObject* parent) { return _themeItem(*s, qml, parent); };
    themes->themeApplied = [] { Manager::MarkChanged(); };
    // Woken last: the lists, the content area, the template and the callback are all in place by
    // now.
    o->SetActive(true);
    return themes;
}

// Leaves the table for the rules of its game; the game in play waits in the application context
// and the table takes it back when the player returns.
void _showRules(SolitaireComponent* table, ScenesComponent* nav) {
    // Refuses during a switch, when one is already asked for, and when there is no game. A second
    // press therefore does not save again after the first has taken the game from the table.
    if (nav->isSwitching || !nav->scene.isEmpty() || !table->game) return;
    // Set before the switch, since the help screen reads the name of the game from here.
    HelpComponent::gameFile() = table->gameFile;
    table->SaveGameState();
    // The table has no game until the switch: it neither steps nor takes presses meanwhile.
    table->SetEnabled(false);
    table->GetRuntime().GetInput().SetLayerEnabled(SolitaireComponent::cardLayer, false);
    nav->SwitchToScene(SceneNames::help);
}

void _buildMenuPanel(Scene& scene, SceneObject* canvas, SolitaireComponent* table,
                     ScenesComponent* nav) {
    SceneObject* o = scene.CreateObject(QStringLiteral("Manager"), canvas);
    auto* manager = o->AddComponent<Manager>();
    manager->table = table;
    ThemeManager* themes = _buildThemePicker(scene, canvas);
    QPointer<QQuickItem> popup = scene.FindWidget(QStringLiteral("SettingsPopup"));
    // Opens the popup on a given tab. If the popup item is missing or already destroyed, the
    // pointer is null and the press has no effect.
    auto open = [popup, themes](int tab) {
        if (!popup) return;
        popup->setVisible(true);
        themes->ChangeTabArea(tab);
    };
    auto close = [popup, manager] {
        // Does nothing when the popup is already hidden, so the manager is told of a closing only
        // when there is one.
        if (!popup || !popup->isVisible()) return;
        popup->setVisible(false);
        // Every panel button can be pressed again once the popup is gone.
        manager->BottomButton(nullptr);
        manager->ClosePopup();
    };
    struct PanelButton {
        const char* name;
        std::function<void()> action;
    };
    const PanelButton buttons[] = {
        {"GamesButton", [nav] { nav->SwitchToScene(SceneNames::select); }},
        {"RulesButton", [table, nav] { _showRules(table, nav); }},
        {"SettingsButton", [open] { open(0); }},
        {"ThemesButton", [open] { open(0); }},
        {"QuitButton", [manager] { manager->ExitGame(); }},
    };
    for (const PanelButton& b : buttons) {
        QQuickItem* item = scene.FindWidget(QLatin1String(b.name));
        // Only buttons that the layout holds reach the manager's list, which can be shorter than
        // the array.
        if (!item) continue;
        manager->bottomButtons.push_back(item);
        QPointer<QQuickItem> pressed(item);
        // The action is copied into the handler, because the array it comes from ends with this
        // function.
        _bindToolButton(scene, canvas, QLatin1String(b.name),
                        [manager, pressed, action = b.action] {
                            // The manager learns of the press first; the action may already ask
                            // for another scene.
                            manager->BottomButton(pressed);
                            action();
                        });
    }
    _bindToolButton(scene, canvas, QStringLiteral("BottomBtn"),
                    [manager] { manager->ShowBottomPanel(); });
    // Tab 0 holds the backs, 1 the fronts and 2 the backgrounds, so the Settings and Themes
    // buttons, which both open tab 0, land on the backs.
    _bindToolButton(scene, canvas, QStringLiteral("CardBacksTab"),
                    [themes] { themes->ChangeTabArea(0); });
    _bindToolButton(scene, canvas, QStringLiteral("CardFrontsTab"),
                    [themes] { themes->ChangeTabArea(1); });
    _bindToolButton(scene, canvas, QStringLiteral("BackgroundsTab"),
                    [themes] { themes->ChangeTabArea(2); });
    BindButton(scene, canvas, QStringLiteral("ClosePopupButton"), close);
    BindButton(scene, canvas, QStringLiteral("PopupRulesButton"),
               [table, nav] { _showRules(table, nav); });

    // True while no popup covers the table; a layout without a popup counts as playing. Undo, redo
    // and new game ask this first, so their keys do not change a game behind the popup.
    auto playing = [popup] { return !popup || !popup->isVisible(); };
    BindShortcut(scene, canvas, QStringLiteral("UndoShortcut"), [table, playing] {
        if (playing()) table->Undo();
    });
    BindShortcut(scene, canvas, QStringLiteral("RedoShortcut"), [table, playing] {
        if (playing()) table->Redo();
    });
    BindShortcut(scene, canvas, QStringLiteral("NewGameShortcut"), [table, playing] {
        if (playing()) table->NewGame(0);
    });
    // Not held back by the popup: the rules can be opened from there too, as its own rules button
    // does.
    BindShortcut(scene, canvas, QStringLiteral("RulesShortcut"),
                 [table, nav] { _showRules(table, nav); });
    // Works in two stages: with the popup open the first press only closes it, and the next one
    // leaves the table.
    BindShortcut(scene, canvas, QStringLiteral("BackShortcut"), [playing, close, nav] {
        if (playing())
            nav->Back();
        else
            close();
    });
}

} // namespace

void BuildGameScene(Scene& scene) {
    // Comes first, because the canvas and the navigation it returns are used by everything below.
    ScreenObjects screen = BuildScreen(scene);

    SceneObject* bg = scene.CreateObject(QStringLiteral("TableBackground"));
    // A very low order, so sprites with a higher one are drawn over the background.
    bg->AddComponent<SpriteRenderer>()->sortingOrder = -9000;

    SceneObject* tableObject = scene.CreateObject(QStringLiteral("Table"));
    auto* table = tableObject->AddComponent<SolitaireComponent>();
    table->cardset = scene.Preset("cardset", QStringLiteral("cardset4")).toString();
    table->bannerHeight = scene.Preset("bannerHeight", 200).toFloat();
    table->placeHolder = Resources::LoadSprite(
        scene.Preset("placeholderSprite", QStringLiteral("sprites/placeholder")).toString());
    table->bg = bg;
    // Runs after the preset has been read, so the set chosen by the player wins over it.
    _applyCardset(table);
    // The command line names the game and deal of the first table only; later tables play the
    // stored default and deal at random.
    AppContext& context = AppContext::Current();
    // Also when the settings popup reloads the table under the scene's short name.
    context.currentScene = SceneNames::game;
    LaunchOptions& options = context.launch;
    // Copied before the options are cleared further down, since `options` refers to the shared
    // ones and is not a copy.
    table->gameFile = options.game;
    // A kept game goes on under its own file name, which need not be the stored default (a game
    // named on the command line is not stored).
    if (table->gameFile.isEmpty() && context.keptGame) table->gameFile = context.lastGame;
    // Without a seed the table keeps its own starting value.
    if (options.seed) table->startSeed = *options.seed;
    // Used up here, so coming back to the table does not deal the same named game again. The
    // autoplay option is left as it is and applies to later tables too.
    options.game.clear();
    options.seed.reset();
    if (options.autoplay) tableObject->AddComponent<AutoPlayer>();
    table->movesText = _bindLabel(scene, screen.canvas, QStringLiteral("MovesText"));
    table->timeText = _bindLabel(scene, screen.canvas, QStringLiteral("TimeText"));
    screen.canvas->AddComponent<GameTitleComponent>()->table = table;

    ScenesComponent* nav = screen.scenes;
    table->onWin = [nav, table] {
        // The result is copied into the context before the switch, because the win scene is built
        // from that copy. Part seconds are cut off: 75.9 is kept as 75.
        if (table->game)
            AppContext::Current().lastWin = {
                QString::fromStdString(table->game->title), table->game->Moves(),
                int(std::trunc(table->game->Time())), table->DealCode()};
        nav->ShowWinScene();
    };
    _bindToolButton(scene, screen.canvas, QStringLiteral("MenuButton"),
                    [nav] { nav->SwitchToMenu(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("NewGameButton"),
                    [table] { table->NewGame(0); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("RestartButton"),
                    [table] { table->Restart(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("UndoButton"), [table] { table->Undo(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("RedoButton"), [table] { table->Redo(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("HintButton"), [table] { table->Hint(); });
    _bindToolButton(scene, screen.canvas, QStringLiteral("FinishButton"),
                    [table] { table->Finish(); });
    // Held weakly: the handler may run after an item is gone and then finds null.
    QPointer<QQuickItem> codeInput = scene.FindWidget(QStringLiteral("DealCodeInput"));
    QPointer<QQuickItem> root = scene.WidgetRoot();
    _bindToolButton(scene, screen.canvas, QStringLiteral("PlayDealButton"), [codeInput, root, nav] {
        if (!codeInput) return;
        GameList::DealOfCode found = GameList::FindDeal(codeInput->property("text").toString());
        // A code that cannot be resolved leaves the player at the table: the error text goes to
        // the screen, and the launch options stay untouched.
        if (!found.error.isEmpty()) {
            if (root) root->setProperty("dealCodeError", found.error);
            return;
        }
        LaunchOptions& launch = AppContext::Current().launch;
        // The deal travels by the same road as one named on the command line: the next table built
        // takes game and seed from the options and clears them.
        launch.game = found.game;
        launch.seed = found.seed;
        nav->SwitchToNewGame(found.game);
    });
    _buildMenuPanel(scene, screen.canvas, table, nav);
}

void BuildWinScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    QString game = AppContext::Current().lastGame;
    // No table has noted its game yet, so the stored default stands in for it.
    if (game.isEmpty()) game = PreferenceStore::Shared().GetString(PreferenceKeys::defaultGame, {});
    if (QQuickItem* root = scene.WidgetRoot()) {
        auto* stats = screen.canvas->AddComponent<StatsComponent>();
        // The record covers the whole history of the game file, unlike the last win below, which
        // describes one deal.
        const GameRecord record = stats->GetRecord(game);
        root->setProperty("gamesPlayed", record.played);
        root->setProperty("gamesWon", record.won);
        root->setProperty("streak", record.streak);
        root->setProperty("bestStreak", record.bestStreak);
        root->setProperty("bestSeconds", record.bestSeconds);
        root->setProperty("fewestMoves", record.fewestMoves);
        // Filled by the table's win handler just before it switched here.
        const AppContext::WonGame& won = AppContext::Current().lastWin;
        root->setProperty("gameTitle", won.title);
        root->setProperty("dealCode", won.dealCode);
        root->setProperty("moves", won.moves);
        root->setProperty("seconds", won.seconds);
    }
    ScenesComponent* nav = screen.scenes;
    // The name is captured by value, so the button replays the game settled on above even if the
    // context changes later.
    BindButton(scene, screen.canvas, QStringLiteral("PlayAgainButton"),
               [nav, game] { nav->SwitchToGame(game); });
    BindButton(scene, screen.canvas, QStringLiteral("MenuButton"), [nav] { nav->SwitchToMenu(); });
    BindButton(scene, screen.canvas, QStringLiteral("GamesButton"),
               [nav] { nav->SwitchToScene(SceneNames::select); });
}

void RegisterTableScenes(Runtime& runtime) {
    runtime.RegisterScene(SceneNames::game,
                          {Platform::QmlFile(QStringLiteral("GameScene")), BuildGameScene});
    // The short name leads to the same layout and builder; the builder then notes the long name as
    // the current scene either way.
    runtime.RegisterScene(SceneNames::gameShort,
                          {Platform::QmlFile(QStringLiteral("GameScene")), BuildGameScene});
    runtime.RegisterScene(SceneNames::win,
                          {Platform::QmlFile(QStringLiteral("WinScene")), BuildWinScene});
}

} // namespace Felt
