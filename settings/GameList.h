#pragma once

#include <QString>

namespace Felt::GameList {

// Whether the game list ("games/list") names `game`, a file name with or without ".txt". Other
// resources lie beside the definitions ("games/list" itself): only a listed file is a game.
bool IsListed(const QString& game);

} // namespace Felt::GameList
