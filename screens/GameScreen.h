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

} // namespace Felt
