/*
 * Shows a sprite on a child object and stretches it to the orthographic camera's view, ignoring
 * the picture's proportions. Start builds the sprite and fits it once; Update compares the screen
 * with the size stored by the last fit and refits on a change. A new color takes effect at the
 * next Update, a new sortingOrder only at the next fit.
 */
#include "widgets/BackgroundComponent.h"

#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace Felt {

using namespace Platform;

void BackgroundComponent::Start() {
    Camera* cam = GetScene().MainCamera();
    if (cam) cam->Object().localPosition = QVector3D(0, 0, -10);
    SceneObject* picture = GetScene().CreateObject(QStringLiteral("background"), &Object());
    sprBg = picture->AddComponent<SpriteRenderer>();
    sprBg->sprite = texture ? texture : Resources::LoadSprite(QStringLiteral("sprites/background"));
    sprBg->color = color;
    sprBg->sortingOrder = sortingOrder;
    QSizeF size = sprBg->BoundsSize();
    // _fit divides by this size, so it has to be stored first.
    spriteSize = QVector3D(float(size.width()), float(size.height()), 0);
    _fit();
}

void BackgroundComponent::_fit() {
    QSizeF screen = GetRuntime().ScreenSize();
    screenWidth = float(screen.width());
    screenHeight = float(screen.height());
    Camera* cam = GetScene().MainCamera();
    // Without a picture, a camera or a screen there is nothing to cover.
    if (!sprBg || !cam || spriteSize.x() <= 0 || spriteSize.y() <= 0 || screenHeight <= 0) return;
    float h = 2 * cam->orthographicSize;
    // With orthographicSize 5, a 1280 by 800 screen and a 4 by 5 sprite, the view is 16 by 10 and
    // the scale 4 by 2.
    sprBg->Object().localScale =
        QVector3D(h * screenWidth / screenHeight / spriteSize.x(), h / spriteSize.y(), 1);
    sprBg->sortingOrder = sortingOrder;
}

void BackgroundComponent::Update() {
    QSizeF screen = GetRuntime().ScreenSize();
    if (float(screen.width()) != screenWidth || float(screen.height()) != screenHeight) _fit();
    if (sprBg) sprBg->color = color;
}

} // namespace Felt
