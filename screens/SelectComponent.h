#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace Platform {
class SceneObject;
class Widget;
} // namespace Platform

namespace Felt {

class SolitaireComponent;
class StatsComponent;

// One line of the game list.
struct GameEntry {
    QString file;
    QString title;
    QString type;
    // The list button showing this entry; none while it is filtered out.
    Platform::SceneObject* button = nullptr;
};

// The game list text: lines sorted whole, three tab-separated fields each; other lines are
// skipped. `types` gets the distinct types in order of first appearance.
std::vector<GameEntry> ParseGameList(const QString& text, QStringList* types = nullptr);

// The game selection screen: the list of games, filtered by type or favourites, a live preview
// of the chosen game with its statistics and favourite mark, and the way to play it.
class SelectComponent : public Platform::Component {
public:
    float screenWidth = 0;
    float screenHeight = 0;
    bool didFirstFilter = false;
    QString currentFilter;
    QPointer<QQuickItem> scrollView_landscape;
    QPointer<QQuickItem> scrollView_portrait;
    StatsComponent* statsComponent = nullptr;
    std::optional<QString> selected;
    QStringList types;
    std::vector<GameEntry> gameEntries;
    QPointer<QQuickItem> text;
    QPointer<QQuickItem> stats;

    // Set up by the scene before it starts.
    SolitaireComponent* preview = nullptr;
    QUrl listButtonTemplate;

    void Start() override;
    void Update() override;

    void Filter(const QString& f);
    void ShowTypes();
    void ToggleFavorite();
    void Play();
    void LoadGame(const QString& game, const QString& title);

    bool Landscape() const;
    QQuickItem* FindChild(const QString& name) const;
    void Recalculate();
    void ClearItems();

private:
    Platform::SceneObject* _listObject();
    Platform::SceneObject* _addButton(const QString& label);
    void _finishList();
    void _showFavorite(bool on);

    Platform::SceneObject* listLandscape = nullptr;
    Platform::SceneObject* listPortrait = nullptr;
};

} // namespace Felt
