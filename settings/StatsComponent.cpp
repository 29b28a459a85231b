#include "settings/StatsComponent.h"

#include "settings/PreferenceStore.h"

namespace Felt {

namespace {
QString _playedKey(const QString& game) {
    return StatsComponent::_gameId(game) + ".played";
}
QString _wonKey(const QString& game) {
    return StatsComponent::_gameId(game) + ".won";
}
} // namespace

QString StatsComponent::_gameId(const QString& game) {
    return QString(game).remove(QStringLiteral(".txt"));
}

int StatsComponent::GetGamesPlayed(const QString& game) const {
    return PreferenceStore::Shared().GetInt(_playedKey(game), 0);
}

int StatsComponent::GetGamesWon(const QString& game) const {
    return PreferenceStore::Shared().GetInt(_wonKey(game), 0);
}

void StatsComponent::IncrementGamesPlayed(const QString& game) {
    int played = GetGamesPlayed(game);
    PreferenceStore::Shared().SetInt(_playedKey(game), played + 1);
}

void StatsComponent::IncrementGamesWon(const QString& game) {
    int won = GetGamesWon(game);
    int played = GetGamesPlayed(game);
    PreferenceStore::Shared().SetInt(_wonKey(game), won < played ? won + 1 : played);
}

void StatsComponent::ResetGame(const QString& game) {
    PreferenceStore::Shared().DeleteKey(_playedKey(game));
    PreferenceStore::Shared().DeleteKey(_wonKey(game));
}

} // namespace Felt
