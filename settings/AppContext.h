#pragma once

#include "settings/LaunchOptions.h"

#include <QString>

#include <map>

#include <memory>
#include <optional>

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

// What outlives a scene: everything one scene leaves for the next. One object for the whole run
// of the application; a test installs a fresh one so no test sees what an earlier one left.
class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // What the command line asked for; the first table takes its game and seed.
    LaunchOptions launch;
    // A game kept across a reload of the table scene; the next table that loads a game takes it.
    std::unique_ptr<SolitaireEngine::SolGame> keptGame;
    // The games in progress that a table left behind, by game id; the next table of that game
    // continues it.
    std::map<QString, std::unique_ptr<SolitaireEngine::SolGame>> keptGames;
    // The game of the last table, for the win screen's statistics and its play-again button.
    QString lastGame;
    // The game just won, as the win screen shows it.
    struct WonGame {
        QString title;
        int moves = 0;
        int seconds = 0;
        QString dealCode;
    } lastWin;
    // The game whose rules the help screen shows, chosen on the selection screen, and the title
    // the help screen showed last.
    QString helpGameFile;
    QString helpGameTitle;
    // The scene shown and the one before it, for Back; none at first.
    std::optional<QString> currentScene;
    std::optional<QString> previousScene;

    // The promotion list across panels: whether a panel may still build it (the list's own
    // "start loading" flag), whether a fresh list was built in this run, and the growing wait
    // before a failed request is sent again (seconds of runtime clock).
    struct Promotion {
        bool startLoading = true;
        bool listFetched = false;
        double retryAt = 0;
        double retryDelay = 0;
    };
    Promotion promotion;

    void EnterScene(const QString& scene) {
        previousScene = currentScene;
        currentScene = scene;
    }

    // The installed context, else the application's own.
    static AppContext& Current();
    // Makes `context` the current one; none goes back to the application's own.
    static void Install(AppContext* context);
};

} // namespace Felt
