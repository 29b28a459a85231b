#pragma once

namespace Platform {
class Scene;
}

namespace Felt {

// Adds the promotion and the decorations to a scene just loaded, before it starts: ads, the
// swinging title, the pulsing play button, more games and rating on the menu; the celebration
// and ads on the win screen; the self-hiding notice at the table; the frame time on every screen
// when the command line or the setting asks. More games and rating appear only when their
// settings name an endpoint and a store link.
void DecorateScene(Platform::Scene& scene);

} // namespace Felt
