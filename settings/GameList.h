#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Felt::GameList {

// Whether the game list ("games/list") names `game`, a file name with or without ".txt". Other
// resources lie beside the definitions ("games/list" itself): only a listed file is a game.
bool IsListed(const QString& game);

// The listed games' file names (with ".txt"), in list order.
QStringList Files();

// The game and seed a deal code names, or what is wrong with the code (then `game` is empty).
struct DealOfCode {
    QString game;
    int32_t seed = 0;
    QString error;
};
DealOfCode FindDeal(const QString& code);

} // namespace Felt::GameList
