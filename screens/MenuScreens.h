#pragma once

namespace Platform {
class Runtime;
class Scene;
} // namespace Platform

namespace Felt {

// The screens reached from the menu: choosing a game, its rules and the options.
void BuildSelectScene(Platform::Scene& scene);
void BuildHelpScene(Platform::Scene& scene);
void BuildOptionsScene(Platform::Scene& scene);
void RegisterMenuScreens(Platform::Runtime& runtime);

} // namespace Felt
