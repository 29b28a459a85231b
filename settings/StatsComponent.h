#pragma once

#include "platform/Component.h"

#include <QString>

namespace Felt {

// A player's record of one game, as the win scene and the statistics view show it. Times are in
// whole seconds; a best time or fewest moves of 0 means no game has been won yet.
struct GameRecord {
    int played = 0;
    int won = 0;
    int streak = 0;
    int bestStreak = 0;
    int bestSeconds = 0;
    int fewestMoves = 0;
};

// Games played and won per game, kept in the preference store under the game id, with the
// player's winning streaks, best time and fewest moves beside them.
class StatsComponent : public Platform::Component {
public:
    // The game's file name without any ".txt".
    static QString _gameId(const QString& game);

    int GetGamesPlayed(const QString& game) const;
    int GetGamesWon(const QString& game) const;
    // A game counted as played while the one before it was never won ends the winning streak.
    void IncrementGamesPlayed(const QString& game);
    // Never lets the won count pass the played count.
    void IncrementGamesWon(const QString& game);
    // Called with a win, after IncrementGamesWon: extends the streak, keeps the best figures.
    void RecordWin(const QString& game, int seconds, int moves);
    GameRecord GetRecord(const QString& game) const;
    // Deletes every figure of the game.
    void ResetGame(const QString& game);
};

} // namespace Felt
