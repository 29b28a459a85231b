/*
 * Makes a sprite that covers a whole image, leaving its pivot centred and its name empty.
 */
#include "platform/Sprite.h"

namespace Platform {

std::shared_ptr<Sprite> Sprite::FromImage(const QImage& image, double pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = image;
    sprite->rect = image.rect();
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace Platform
