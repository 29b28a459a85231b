#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

#include <QPointF>
#include <QSizeF>
#include <QVector3D>

namespace Platform {

// Draws a sprite at its object's transform. The drawing switch is the component's enabled flag.
// The whole scene is drawn by sorting order, ties in creation order.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    // Multiplies the sprite's pixels; alpha fades it.
    Color color = Color::White();
    int sortingOrder = 0;

    // The drawn size in world units, with the object's scale.
    QSizeF BoundsSize() const;
};

// Box-shaped hit area on a layer, in the object's local units, centred on the object plus offset.
class BoxCollider : public Component {
public:
    QSizeF size{1, 1};
    QPointF offset;
    int layer = 0;

    bool Contains(const QVector3D& world) const;
};

} // namespace Platform
