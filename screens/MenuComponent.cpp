#include "screens/MenuComponent.h"

#include "platform/Camera.h"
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
    _Place();
}

void MenuComponent::Update() {
    if (GetRuntime().ScreenSize() != placedFor) _Place();
}

void MenuComponent::_Place() {
    placedFor = GetRuntime().ScreenSize();
    Camera* cam = GetScene().MainCamera();
    auto* r = fan ? fan->GetComponent<SpriteRenderer>() : nullptr;
    if (!cam || !r || !r->sprite || placedFor.height() <= 0) return;
    float half = cam->orthographicSize;
    float aspect = float(placedFor.width() / placedFor.height());
    QSizeF size = r->sprite->Size();
    // The fan fills the space between the title and the buttons: a wide band in landscape, more
    // of the height in portrait.
    float maxWidth = 2 * half * aspect * 0.8f;
    float maxHeight = 2 * half * (aspect < 1 ? 0.3f : 0.34f);
    float s = std::min(maxWidth / float(size.width()), maxHeight / float(size.height()));
    fan->localScale = QVector3D(s, s, 1);
    fan->localPosition = QVector3D(0, half * (aspect < 1 ? 0.2f : 0.12f), 0);
}

} // namespace Felt
