/*
 * Keeps one text per game in a file named after the game id, so "klondike" and "klondike.txt"
 * share a file. Load, Store and Remove all get their path from FileFor.
 */
#include "settings/SavedGames.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "settings/StatsComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Felt::SavedGames {

namespace {
// Far above any real save (a few hundred numbers); a bigger file is not ours.
constexpr qint64 largestSave = 64 * 1024;
} // namespace

QString FileFor(const QString& game) {
    return Platform::DataFolder() + QStringLiteral("/saved/") + StatsComponent::_gameId(game) +
           QStringLiteral(".txt");
}

QString Load(const QString& game) {
    QFile file(FileFor(game));
    // The size is checked before reading, so a file above 65536 bytes is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestSave) return {};
    return QString::fromUtf8(file.readAll());
}

bool Store(const QString& game, const QString& text) {
    QString path = FileFor(game);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The old file stays until commit succeeds; a failed open or write skips it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        Platform::Log(QStringLiteral("could not save the game to ") + path);
        return false;
    }
    return true;
}

void Remove(const QString& game) {
    QFile::remove(FileFor(game));
}

} // namespace Felt::SavedGames
