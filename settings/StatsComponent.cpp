#include "settings/StatsComponent.h"

#include "settings/PreferenceStore.h"

namespace Felt {

namespace {
QString _key(const QString& game, const char* suffix) {
    return StatsComponent::_gameId(game) + QLatin1String(suffix);
}
QString _playedKey(const QString& game) {
    return _key(game, ".played");
}
QString _wonKey(const QString& game) {
    return _key(game, ".won");
}
// The figures beside the played and won counts. ".unfinished" marks a game counted as played
// that has not been won yet, so the next one counted knows the streak was broken.
constexpr const char* streakSuffix = ".streak";
constexpr const char* bestStreakSuffix = ".beststreak";
constexpr const char* bestTimeSuffix = ".besttime";
constexpr const char* fewestMovesSuffix = ".fewestmoves";
constexpr const char* unfinishedSuffix = ".unfinished";

// Hand-edited or damaged stores may hold anything; a figure never reads below 0.
int _figure(const QString& game, const char* suffix) {
    return qMax(0, PreferenceStore::Shared().GetInt(_key(game, suffix), 0));
}

// Keeps the smaller of a stored best and a new figure, where 0 means none stored yet.
int _best(int stored, int now) {
    return stored == 0 ? now : qMin(stored, now);
}
} // namespace

QString StatsComponent::_gameId(const QString& game) {
    return QString(game).remove(QStringLiteral(".txt"));
}

// A hand-edited or damaged store may hold any figure: a count reads as at least 0, and won as at
// most played.
int StatsComponent::GetGamesPlayed(const QString& game) const {
    return qMax(0, PreferenceStore::Shared().GetInt(_playedKey(game), 0));
}

int StatsComponent::GetGamesWon(const QString& game) const {
    return qBound(0, PreferenceStore::Shared().GetInt(_wonKey(game), 0), GetGamesPlayed(game));
}

void StatsComponent::IncrementGamesPlayed(const QString& game) {
    PreferenceStore& store = PreferenceStore::Shared();
    int played = GetGamesPlayed(game);
    store.SetInt(_playedKey(game), played + 1);
    if (_figure(game, unfinishedSuffix) != 0) store.SetInt(_key(game, streakSuffix), 0);
    store.SetInt(_key(game, unfinishedSuffix), 1);
}

void StatsComponent::IncrementGamesWon(const QString& game) {
    int won = GetGamesWon(game);
    int played = GetGamesPlayed(game);
    PreferenceStore::Shared().SetInt(_wonKey(game), won < played ? won + 1 : played);
}

void StatsComponent::RecordWin(const QString& game, int seconds, int moves) {
    PreferenceStore& store = PreferenceStore::Shared();
    // A game won twice (a second win scene of the same deal) extends the streak once.
    if (_figure(game, unfinishedSuffix) == 0) return;
    store.SetInt(_key(game, unfinishedSuffix), 0);
    int streak = _figure(game, streakSuffix) + 1;
    store.SetInt(_key(game, streakSuffix), streak);
    store.SetInt(_key(game, bestStreakSuffix), qMax(streak, _figure(game, bestStreakSuffix)));
    if (seconds > 0)
        store.SetInt(_key(game, bestTimeSuffix), _best(_figure(game, bestTimeSuffix), seconds));
    if (moves > 0)
        store.SetInt(_key(game, fewestMovesSuffix), _best(_figure(game, fewestMovesSuffix), moves));
}

GameRecord StatsComponent::GetRecord(const QString& game) const {
    GameRecord record;
    record.played = qMax(0, GetGamesPlayed(game));
    record.won = qBound(0, GetGamesWon(game), record.played);
    record.streak = _figure(game, streakSuffix);
    record.bestStreak = qMax(record.streak, _figure(game, bestStreakSuffix));
    record.bestSeconds = _figure(game, bestTimeSuffix);
    record.fewestMoves = _figure(game, fewestMovesSuffix);
    return record;
}

void StatsComponent::ResetGame(const QString& game) {
    PreferenceStore& store = PreferenceStore::Shared();
    store.DeleteKey(_playedKey(game));
    store.DeleteKey(_wonKey(game));
    for (const char* suffix :
         {streakSuffix, bestStreakSuffix, bestTimeSuffix, fewestMovesSuffix, unfinishedSuffix})
        store.DeleteKey(_key(game, suffix));
}

} // namespace Felt
