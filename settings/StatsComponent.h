#pragma once

#include "platform/Component.h"

#include <QString>

namespace Felt {

// Games played and won per game, kept in the preference store under the game id.
class StatsComponent : public Platform::Component {
public:
    // The game's file name without any ".txt".
    static QString _gameId(const QString& game);

    int GetGamesPlayed(const QString& game) const;
    int GetGamesWon(const QString& game) const;
    void IncrementGamesPlayed(const QString& game);
    // Never lets the won count pass the played count.
    void IncrementGamesWon(const QString& game);
    void ResetGame(const QString& game);
};

} // namespace Felt
