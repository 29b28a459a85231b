#pragma once

namespace Platform {
class Runtime;
class Scene;
} // namespace Platform

namespace Felt {

// The statistics screen ("Scenes/StatsScene"): every game played with the player's record of
// it, and a reset of one game's figures or of all, each after a confirmation.
void BuildStatsScene(Platform::Scene& scene);
void RegisterStatsScene(Platform::Runtime& runtime);

} // namespace Felt
