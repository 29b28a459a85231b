/*
 * Fills the game list and keeps the preview in step with it. Start looks up the widgets and parses
 * the list; the first Update applies the empty filter, and an Update that finds a preview but no
 * title loads a game through LoadGame, the same path a click in the list takes. Each orientation
 * has its own list widget, and _listObject picks one at each call, so its result must not be kept
 * across a size change. The title widget's text doubles as the flag that a preview is shown.
 */
#include "screens/SelectComponent.h"

#include "platform/Log.h"
#include "platform/Orientation.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/HelpComponent.h"
#include "screens/OwnedItem.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "screens/ToggleMarks.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/SolitaireComponent.h"
#include "widgets/SimpleButton.h"

#include <algorithm>
#include <cmath>

namespace Felt {

using namespace Platform;

namespace {

const QString gameListTag = QStringLiteral("GameList");

QString _favoriteKey(const QString& game) {
    return StatsComponent::_gameId(game) + QLatin1String(PreferenceKeys::favoriteSuffix);
}

bool _isFavorite(const QString& game) {
    return PreferenceStore::Shared().GetInt(_favoriteKey(game), 0) != 0;
}

// No object, no widget component and no item all give null, so callers need a single test.
QQuickItem* _itemOf(SceneObject* o) {
    auto* w = o ? o->GetComponent<Widget>() : nullptr;
    return w ? w->item.data() : nullptr;
}

} // namespace

// Whole lines are sorted before they are split, so the file name that opens a line leads the
// order, not the title. Lines for b.txt of type X and a.txt of type Y, in that order, give the
// entries a.txt, b.txt and the types Y, X.
std::vector<GameEntry> ParseGameList(const QString& text, QStringList* types) {
    QStringList lines = text.split(QLatin1Char('\n'));
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    std::vector<GameEntry> entries;
    QStringList seen;
    for (const QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3) continue;
        entries.push_back({fields[0], fields[1], fields[2], nullptr});
        if (!seen.contains(fields[2])) seen << fields[2];
    }
    if (types) *types = seen;
    return entries;
}

void SelectComponent::Start() {
    // Set here as well as by EnterScene, so Back from the next scene finds this one even if it was
    // not reached through ScenesComponent.
    AppContext::Current().currentScene = SceneNames::select;
    Scene& scene = GetScene();
    scrollView_landscape = scene.FindWidget(QStringLiteral("ScrollView_landscape"));
    scrollView_portrait = scene.FindWidget(QStringLiteral("ScrollView_portrait"));
    // Both lists get their object whatever the orientation, since the screen may turn later. A
    // missing widget leaves its pointer null.
    for (auto [list, name] : {std::pair{&listLandscape, "GameList_landscape"},
                              std::pair{&listPortrait, "GameList_portrait"}})
        if (QQuickItem* item = scene.FindWidget(QLatin1String(name)))
            (*list = scene.CreateObject(QLatin1String(name), &Object()))
                ->AddComponent<Widget>(item);
    statsComponent = GetComponent<StatsComponent>();
    if (!statsComponent) statsComponent = Object().AddComponent<StatsComponent>();
    gameEntries.clear();
    types.clear();
    QString list = Resources::LoadText(QStringLiteral("games/list"));
    if (list.isNull()) return;
    gameEntries = ParseGameList(list, &types);
    Recalculate();
}

bool SelectComponent::Landscape() const {
    QSizeF size = GetRuntime().ScreenSize();
    return IsLandscape(size.width(), size.height());
}

// Callers pass the plain tag: "GameList" becomes "GameList_portrait" on a portrait screen. A name
// that already has the suffix would get a second one.
QQuickItem* SelectComponent::FindChild(const QString& name) const {
    QString resolved = name;
    resolved.replace(gameListTag, Landscape() ? QStringLiteral("GameList_landscape")
                                              : QStringLiteral("GameList_portrait"));
    return GetScene().FindWidget(resolved);
}

SceneObject* SelectComponent::_listObject() {
    return Landscape() ? listLandscape : listPortrait;
}

void SelectComponent::Recalculate() {
    QSizeF size = GetRuntime().ScreenSize();
    screenWidth = float(size.width());
    screenHeight = float(size.height());
    Scene& scene = GetScene();
    text = scene.FindWidget(QStringLiteral("PreviewTitle"));
    if (QQuickItem* s = scene.FindWidget(QStringLiteral("GameStats"))) stats = s;
    if (scrollView_landscape) scrollView_landscape->setVisible(Landscape());
    // The portrait view shows exactly when the landscape one is hidden or missing. The effective
    // visibility cannot tell: it is false while the canvas waits for the fade-in.
    if (scrollView_portrait) scrollView_portrait->setVisible(!scrollView_landscape || !Landscape());
    SceneObject* listObject = _listObject();
    QQuickItem* list = _itemOf(listObject);
    if (!list) return;
    int n = 0;
    double h = 0;
    for (SceneObject* child : listObject->Children()) {
        QQuickItem* button = _itemOf(child);
        // ClearItems both disables and destroys old buttons; either mark keeps them out of the
        // count, so they do not stretch the new list.
        if (child->IsDestroyed() || !button || !button->isEnabled()) continue;
        button->setTransformOrigin(QQuickItem::TopLeft);
        h = button->height();
        ++n;
    }
    double spacing = list->property("spacing").toDouble();
    // One row more than there are buttons: three of height 40 with spacing 10 give 50 * 4 = 200.
    // The height of the last button counted stands for all, so the buttons must be equally high.
    list->setHeight((h + spacing) * (n + 1));
    QMetaObject::invokeMethod(list, "forceLayout");
}

// Clears the list of the present orientation alone. The other keeps its buttons until the screen
// turns back and Filter runs for it.
void SelectComponent::ClearItems() {
    SceneObject* listObject = _listObject();
    if (!listObject) return;
    for (SceneObject* child : listObject->Children()) {
        if (QQuickItem* button = _itemOf(child)) button->setEnabled(false);
        child->Destroy();
    }
}

SceneObject* SelectComponent::_addButton(const QString& label) {
    SceneObject* listObject = _listObject();
    QQuickItem* list = _itemOf(listObject);
    if (!list) return nullptr;
    QQuickItem* item = GetRuntime().CreateItem(listButtonTemplate, list);
    if (!item) return nullptr;
    SceneObject* o = GetScene().CreateObject(QStringLiteral("ListButton"), listObject);
    o->AddComponent<Widget>(item);
    o->AddComponent<OwnedItem>(item);
    auto* button = o->AddComponent<SimpleButton>();
    // List buttons span the list, so a finger finds them whatever the title's length.
    button->autoResizeWidth = false;
    button->SetText(label);
    return o;
}

void SelectComponent::_finishList() {
    // Setting a height the item already has changes nothing, so the drop to zero makes the value
    // from Recalculate a real change even when the new list has as many rows as the old.
    if (QQuickItem* list = _itemOf(_listObject())) list->setHeight(0);
    // A new list starts at its top, wherever the one before was scrolled to.
    for (QQuickItem* view : {scrollView_landscape.data(), scrollView_portrait.data()})
        if (view) view->setProperty("contentY", 0);
    Recalculate();
    if (QQuickItem* list = _itemOf(_listObject())) QMetaObject::invokeMethod(list, "forceLayout");
}

// A filter is a kind, optionally followed by a tab and an argument: "favorites" alone, or "type",
// a tab and the type's name. Other kinds, the empty string included, let every entry pass. It is
// stored so that Update can apply it again after a size change.
void SelectComponent::Filter(const QString& f) {
    currentFilter = f;
    QStringList parts = f.split(QLatin1Char('\t'));
    QString kind = parts.size() >= 2 ? parts[0] : f;
    QString argument = parts.size() >= 2 ? parts[1] : QString();
    ClearItems();
    for (GameEntry& entry : gameEntries) {
        entry.button = nullptr;
        bool passes = true;
        if (kind == QLatin1String("favorites"))
            passes = _isFavorite(entry.file);
        else if (kind == QLatin1String("type"))
            passes = entry.type == argument;
        if (!passes) continue;
        SceneObject* button = _addButton(entry.title);
        if (!button) continue;
        // Copied for the lambda, which runs on a later click, when the loop's reference to the
        // entry is gone.
        QString file = entry.file, title = entry.title;
        button->GetComponent<Widget>()->Connect(SIGNAL(clicked()),
                                                [this, file, title] { LoadGame(file, title); });
        entry.button = button;
    }
    _finishList();
}

void SelectComponent::ShowTypes() {
    ClearItems();
    for (const QString& type : types) {
        SceneObject* button = _addButton(type);
        if (!button) continue;
        QString filter = QStringLiteral("type\t") + type;
        button->GetComponent<Widget>()->Connect(SIGNAL(clicked()),
                                                [this, filter] { Filter(filter); });
    }
    _finishList();
}

void SelectComponent::_showFavorite(bool on) {
    QQuickItem* toggle = GetScene().FindWidget(QStringLiteral("ToggleFavorite"));
    SetToggleState(toggle, on);
    ShowOnMark(toggle, on);
}

// Writing a title that is not empty also tells Update that the preview is shown. The file goes to
// HelpComponent first, where Update looks for the game to load when the title has been cleared.
void SelectComponent::LoadGame(const QString& game, const QString& title) {
    HelpComponent::gameFile() = game;
    if (preview) {
        preview->LoadGame(game);
        preview->NewGame(1);
        preview->CreateSprites();
    }
    if (text) text->setProperty("text", title);
    selected = game;
    bool favorite = _isFavorite(preview ? preview->gameFile : game);
    Log(QStringLiteral("load game:") + game + QStringLiteral("(") +
        (favorite ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(")"));
    _showFavorite(favorite);
    if (!stats || !statsComponent) return;
    int played = statsComponent->GetGamesPlayed(game);
    QString line;
    // A game never played gets an empty line, which removes the figures of the one before and
    // avoids a division by zero. The percentage is cut, not rounded: 2 won of 3 shows 66%.
    if (played > 0) {
        int won = statsComponent->GetGamesWon(game);
        int percent = int(std::trunc(float(won) * 100.0f / float(played)));
        line = QStringLiteral("won %1 of %2 (%3%)").arg(won).arg(played).arg(percent);
    }
    stats->setProperty("text", line);
}

// Takes the toggle's state as it finds it, so the toggle must have flipped before this runs; only
// the stored value and the mark are left to update.
void SelectComponent::ToggleFavorite() {
    QString game = selected ? *selected : (preview ? preview->gameFile : QString());
    QQuickItem* toggle = GetScene().FindWidget(QStringLiteral("ToggleFavorite"));
    bool on = ToggleState(toggle);
    PreferenceStore::Shared().SetInt(_favoriteKey(game), on ? 1 : 0);
    ShowOnMark(toggle, on);
}

void SelectComponent::Play() {
    auto* nav = Object().GetComponentInParent<ScenesComponent>();
    // With nothing chosen yet, the game in the preview is the one to play.
    if (!selected && preview) selected = preview->gameFile;
    if (nav && selected) nav->SwitchToGame(*selected);
}

void SelectComponent::Update() {
    QSizeF size = GetRuntime().ScreenSize();
    // Recalculate has to come first: it stores the new size, without which this branch would run
    // on every update, and shows the view for the new orientation. Filter then fills that view's
    // list, and the cleared title makes the code below load the preview again.
    if (float(size.width()) != screenWidth || float(size.height()) != screenHeight) {
        Recalculate();
        Filter(currentFilter);
        if (text) text->setProperty("text", QString());
    }
    if (!didFirstFilter) {
        didFirstFilter = true;
        Filter(QString());
    }
    // Without a title widget the preview counts as shown once a game was loaded.
    bool shown = text ? !text->property("text").toString().isEmpty() : selected.has_value();
    if (shown || !preview) return;
    // A 600 by 800 screen gets no preview area, an 800 by 600 or a square one gets the widget.
    preview->previewArea = size.width() < size.height()
                               ? nullptr
                               : GetScene().FindWidget(QStringLiteral("PreviewArea"));
    QString game = HelpComponent::gameFile();
    if (game.isEmpty()) game = preview->gameFile;
    // The title follows the game: the help screen's title may belong to another game by now.
    QString title;
    for (const GameEntry& entry : gameEntries)
        if (entry.file == game) title = entry.title;
    if (title.isEmpty()) title = HelpComponent::gameTitle();
    if (title.isEmpty() && preview->game) title = QString::fromStdString(preview->game->title);
    // The title must not stay empty: with a title widget, an empty text reads as no preview shown,
    // and the game would be loaded again on every update.
    if (title.isEmpty()) title = QStringLiteral("-");
    LoadGame(game, title);
    // These hundred steps run within one Update. A click in the list goes through LoadGame alone
    // and does without them.
    for (int i = 0; i < 100; ++i)
        preview->UpdateSprites(false);
}

} // namespace Felt
