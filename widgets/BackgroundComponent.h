#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

#include <QVector3D>

namespace Platform {
class SpriteRenderer;
}

namespace Felt {

// A picture stretched over the whole view, refitted when the screen size changes.
class BackgroundComponent : public Platform::Component {
public:
    Platform::SpriteRenderer* sprBg = nullptr;
    float screenWidth = 0;
    float screenHeight = 0;
    QVector3D spriteSize;
    // Given with the screen, else "sprites/background".
    Platform::SpritePtr texture;
    Platform::Color color{1, 1, 1, 0};
    int sortingOrder = -10000;

    Platform::SpriteRenderer* GetSpriterRenderer() const { return sprBg; }

    void Start() override;
    void Update() override;

private:
    void _fit();
};

} // namespace Felt
