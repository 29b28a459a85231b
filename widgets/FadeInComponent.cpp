/*
 * Moves alpha by a fixed step per Update, painting it on a black background and giving the canvas
 * widgets the opposite opacity. Both fades start through _begin, which enables the component, and
 * Update disables it again at the end of the fade.
 */
#include "widgets/FadeInComponent.h"

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "widgets/BackgroundComponent.h"

#include <algorithm>

namespace Felt {

using namespace Platform;

void FadeInComponent::Start() {
    if (Camera* cam = GetScene().MainCamera()) cam->Object().localPosition = QVector3D(0, 0, -10);
    bg = Object().AddComponent<BackgroundComponent>();
    bg->sortingOrder = -10000;
    QSizeF screen = GetRuntime().ScreenSize();
    screenWidth = float(screen.width());
    screenHeight = float(screen.height());
    FadeIn();
}

// Calls Update at once, so the first step is drawn before this returns: a fade-in draws 1 and
// leaves alpha at 0.94.
void FadeInComponent::_begin(float startAlpha, float speed) {
    // At rest means no fade is running: a finished fade-out (alpha past 1) may fade in again,
    // but neither call restarts a running fade.
    if (!bg || fading) return;
    fading = true;
    SetEnabled(true);
    if (SpriteRenderer* r = bg->GetSpriterRenderer()) r->SetEnabled(true);
    bg->SetEnabled(true);
    alpha = startAlpha;
    fadeSpeed = speed;
    Update();
}

void FadeInComponent::SetCanvas(Platform::Canvas* c) {
    canvas = c;
    if (fading) _applyToCanvas();
}

void FadeInComponent::_applyToCanvas() {
    if (!canvas) return;
    // With steps of 0.06 a fade-in shows the canvas at its fifth step, 0.76.
    canvas->SetShown(alpha <= 0.8f);
    for (QQuickItem* w : canvas->TopLevelWidgets())
        w->setOpacity(1 - alpha);
}

void FadeInComponent::FadeIn() {
    _begin(1, -fadeInSpeed);
}
void FadeInComponent::FadeOut() {
    _begin(0, fadeOutSpeed);
}

void FadeInComponent::Update() {
    QSizeF screen = GetRuntime().ScreenSize();
    if (float(screen.width()) != screenWidth || float(screen.height()) != screenHeight) {
        screenWidth = float(screen.width());
        screenHeight = float(screen.height());
    }
    SpriteRenderer* r = bg ? bg->GetSpriterRenderer() : nullptr;
    if (r) {
        r->sortingOrder = 10000;
        Color c{0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
        r->color = c;
        bg->color = c;
    }
    _applyToCanvas();
    // The sign of fadeSpeed picks the end that counts; otherwise a fade-in, starting at 1, would
    // stop immediately. Only a fade-in disables the background, so the screen stays black after a
    // fade-out.
    if (alpha <= 0 && fadeSpeed < 0) {
        fading = false;
        SetEnabled(false);
        if (r) bg->SetEnabled(false);
    } else if (alpha >= 1 && fadeSpeed > 0) {
        fading = false;
        SetEnabled(false);
    }
    alpha += fadeSpeed;
}

} // namespace Felt
