/*
 * Measures drawn sprites and tests points against hit boxes, both from the transform of the object
 * that owns the component.
 */
#include "platform/SpriteRenderer.h"

#include "platform/SceneObject.h"

#include <cmath>

namespace Platform {

QSizeF SpriteRenderer::BoundsSize() const {
    if (!sprite) return {};
    QVector3D s = Object().LossyScale();
    QSizeF size = sprite->Size();
    return {size.width() * std::abs(s.x()), size.height() * std::abs(s.y())};
}

bool BoxCollider::Contains(const QVector3D& world) const {
    bool invertible = false;
    QMatrix4x4 inv = Object().WorldMatrix().inverted(&invertible);
    if (!invertible) return false;
    // Uses the object's own depth, so the point's z plays no part; a box of width 1 without offset
    // accepts local x from -0.5 to 0.5.
    QVector3D local = inv.map(QVector3D(world.x(), world.y(), Object().Position().z()));
    return std::abs(local.x() - offset.x()) <= size.width() / 2 &&
           std::abs(local.y() - offset.y()) <= size.height() / 2;
}

} // namespace Platform
