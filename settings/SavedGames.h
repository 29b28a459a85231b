#pragma once

#include <QString>

namespace Felt::SavedGames {

// The games in progress on disk: one small text file per game id in the "saved" folder of the
// data folder. Each write replaces the file whole, so a crash at any moment leaves either the
// old text or the new one, never a mix.
QString FileFor(const QString& game);
// The stored text, or a null string when there is none or it cannot be read.
QString Load(const QString& game);
bool Store(const QString& game, const QString& text);
void Remove(const QString& game);

} // namespace Felt::SavedGames
