/*
 * Shows the records of the played games and resets them on request. BuildStatsScene puts the store
 * and the list component on the canvas; the component hands the rows to the scene's QML root as
 * its `rows` property, and the root answers with the signal `resetConfirmed` and the property
 * `resetGame`. Nothing updates the rows on its own, so each change to the store needs a Refresh
 * after it.
 */
#include "screens/StatsScreen.h"

#include "platform/QmlModule.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "screens/ScenesComponent.h"
#include "settings/StatsComponent.h"

#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>

namespace Felt {

using namespace Platform;

namespace {

// Every listed game the player has played, in list order, with its record.
QVariantList _rows(const StatsComponent& stats) {
    QVariantList rows;
    const QString list = Resources::LoadText(QStringLiteral("games/list"));
    for (QStringView line : QStringView(list).split(u'\n')) {
        // The fields are views into `list`, which must outlive the loop; toString makes the copies
        // the rows keep.
        const QList<QStringView> fields = line.split(u'\t');
        // Two fields are enough here, as the type is not used; a line with a file name but no
        // title is skipped.
        if (fields.size() < 2 || fields[0].trimmed().isEmpty()) continue;
        const QString file = fields[0].trimmed().toString();
        const GameRecord r = stats.GetRecord(file);
        if (r.played <= 0) continue;
        rows.append(QVariantMap{{QStringLiteral("game"), file},
                                {QStringLiteral("title"), fields[1].trimmed().toString()},
                                {QStringLiteral("played"), r.played},
                                {QStringLiteral("won"), r.won},
                                {QStringLiteral("streak"), r.streak},
                                {QStringLiteral("bestStreak"), r.bestStreak},
                                {QStringLiteral("bestSeconds"), r.bestSeconds},
                                {QStringLiteral("fewestMoves"), r.fewestMoves}});
    }
    return rows;
}

// The rows the screen shows follow the store.
class StatsListComponent : public Component {
public:
    // Must be set before Start, which dereferences it through Refresh.
    StatsComponent* stats = nullptr;
    void Start() override { Refresh(); }
    void Refresh() {
        if (QQuickItem* root = GetScene().WidgetRoot()) root->setProperty("rows", _rows(*stats));
    }
    // The confirmed reset: the game the screen names, or every game when it names none.
    void Reset() {
        QQuickItem* root = GetScene().WidgetRoot();
        if (!root) return;
        const QString game = root->property("resetGame").toString();
        if (game.isEmpty()) {
            // The rows are built once, before the first reset, so resetting does not disturb the
            // walk. Only games that are both listed and played are reached; a record whose game is
            // no longer in the list stays.
            for (const QVariant& row : _rows(*stats))
                stats->ResetGame(row.toMap().value(QStringLiteral("game")).toString());
        } else {
            stats->ResetGame(game);
        }
        Refresh();
    }
};

} // namespace

void BuildStatsScene(Scene& scene) {
    ScreenObjects screen = BuildScreen(scene);
    auto* list = screen.canvas->AddComponent<StatsListComponent>();
    list->stats = screen.canvas->AddComponent<StatsComponent>();
    if (QQuickItem* root = scene.WidgetRoot()) {
        auto* widget = scene.CreateObject(QStringLiteral("StatsList"), screen.canvas)
                           ->AddComponent<Widget>(root);
        // The root carries no game with the signal; Reset reads `resetGame` when the signal
        // arrives, so the property must still hold the choice then.
        widget->Connect(SIGNAL(resetConfirmed()), [list] { list->Reset(); });
    }
    ScenesComponent* nav = screen.scenes;
    BindButton(scene, screen.canvas, QStringLiteral("BackButton"), [nav] { nav->Back(); });
}

void RegisterStatsScene(Runtime& runtime) {
    runtime.RegisterScene(SceneNames::stats,
                          {Platform::QmlFile(QStringLiteral("StatsScene")), BuildStatsScene});
}

} // namespace Felt
