#pragma once

#include <QString>

namespace Felt::SceneNames {

inline const QString menu = QStringLiteral("Scenes/MenuScene");
inline const QString select = QStringLiteral("Scenes/SelectScene");
inline const QString game = QStringLiteral("Scenes/GameScene");
inline const QString options = QStringLiteral("Scenes/OptionsScene");
inline const QString win = QStringLiteral("Scenes/WinScene");
inline const QString stats = QStringLiteral("Scenes/StatsScene");
inline const QString help = QStringLiteral("Scenes/HelpScene");
// The settings popup reloads the table under this short name; it is the same scene.
inline const QString gameShort = QStringLiteral("GameScene");

} // namespace Felt::SceneNames
