/*
 * Shows the card fan on the menu and fits it to the window. Start creates the object and its
 * sprite before the first _place, which gives up without a sprite; Update calls _place again
 * whenever the screen size differs from the one last used.
 */
#include "screens/MenuComponent.h"

#include "platform/Camera.h"
#include "platform/Orientation.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace Felt {

using namespace Platform;

void MenuComponent::Start() {
    fan = GetScene().CreateObject(QStringLiteral("CardFan"));
    auto* r = fan->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(QStringLiteral("sprites/menuFan"));
    r->sortingOrder = 10;
    _place();
}

void MenuComponent::Update() {
    if (GetRuntime().ScreenSize() != placedFor) _place();
}

void MenuComponent::_place() {
    placedFor = GetRuntime().ScreenSize();
    Camera* cam = GetScene().MainCamera();
    auto* r = fan ? fan->GetComponent<SpriteRenderer>() : nullptr;
    if (!cam || !r || !r->sprite || placedFor.height() <= 0) return;
    float half = cam->orthographicSize;
    float aspect = float(placedFor.width() / placedFor.height());
    QSizeF size = r->sprite->Size();
    // Landscape: the fan on the left, title and buttons on the right. Portrait: the fan between
    // the title and the buttons.
    bool portrait = IsPortrait(placedFor.width(), placedFor.height());
    float viewWidth = 2 * half * aspect;
    float maxWidth = portrait ? viewWidth * 0.86f : viewWidth * 0.46f;
    float maxHeight = portrait ? 2 * half * 0.32f : 2 * half * 0.62f;
    // The smaller ratio keeps the sprite's proportions inside both limits. With half 540 and a
    // 1600 by 900 window the view is 1920 wide, the limits are about 883 and 670, and a 1000 by
    // 500 sprite is scaled by 0.883.
    float s = std::min(maxWidth / float(size.width()), maxHeight / float(size.height()));
    fan->localScale = QVector3D(s, s, 1);
    fan->localPosition =
        portrait ? QVector3D(0, half * 0.12f, 0) : QVector3D(-viewWidth * 0.24f, half * 0.02f, 0);
}

} // namespace Felt
