#pragma once

#include <QString>

namespace Platform {
class Runtime;
class Scene;
} // namespace Platform

namespace Felt {

// The table scene ("Scenes/GameScene") and the scene shown after a win ("Scenes/WinScene"):
// their objects, presets and buttons. The table itself is SolitaireComponent.
void BuildGameScene(Platform::Scene& scene);
void BuildWinScene(Platform::Scene& scene);
void RegisterTableScenes(Platform::Runtime& runtime);

// The game of the last table, for the win screen's statistics and its play-again button.
QString LastTableGame();

} // namespace Felt
