#pragma once

#include "platform/Component.h"

#include <QPointF>
#include <QSizeF>
#include <QVector3D>

namespace Platform {

// Orthographic camera looking along +z. World units have y up; screen points are in pixels with
// the origin at the bottom left, y up as well, so both spaces share a direction.
class Camera : public Component {
public:
    float orthographicSize = 5;

    QSizeF ScreenSize() const;
    // World units per screen pixel.
    double UnitsPerPixel() const;
    // `screen.z()` is the depth distance in front of the camera.
    QVector3D ScreenToWorldPoint(const QVector3D& screen) const;
    QPointF WorldToScreenPoint(const QVector3D& world) const;
};

} // namespace Platform
