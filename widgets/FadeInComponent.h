#pragma once

#include "platform/Component.h"

namespace Platform {
class Canvas;
}

namespace Felt {

class BackgroundComponent;

// A black overlay on the main camera that fades a screen in when it starts and out before a
// scene switch; the widgets of its canvas fade with it.
class FadeInComponent : public Platform::Component {
public:
    BackgroundComponent* bg = nullptr;
    float alpha = 0;
    float fadeSpeed = 0;
    float fadeInSpeed = 0.06f;
    float fadeOutSpeed = 0.12f;
    float screenWidth = 100;
    float screenHeight = 100;
    Platform::Canvas* canvas = nullptr;

    void FadeIn();
    void FadeOut();
    // A canvas given during a fade takes the fade's state at once, so its widgets never show
    // unfaded for a frame.
    void SetCanvas(Platform::Canvas* c);
    // A fade is running; a new one starts only at rest.
    bool Fading() const { return fading; }

    void Start() override;
    void Update() override;
    bool IsBusy() const override { return fading; }

private:
    void _begin(float startAlpha, float speed);
    void _applyToCanvas();

    bool fading = false;
};

} // namespace Felt
