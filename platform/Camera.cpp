/*
 * Maps between screen pixels and world units for a view centred on the camera's object. Both
 * directions share the scale from UnitsPerPixel, so they undo each other in x and y.
 */
#include "platform/Camera.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace Platform {

QSizeF Camera::ScreenSize() const {
    return GetRuntime().ScreenSize();
}

double Camera::UnitsPerPixel() const {
    double h = ScreenSize().height();
    // orthographicSize is half the visible height: 5 on a 1000 pixel screen gives 0.01. No height
    // gives 1.
    return h > 0 ? 2.0 * orthographicSize / h : 1.0;
}

QVector3D Camera::ScreenToWorldPoint(const QVector3D& screen) const {
    QSizeF size = ScreenSize();
    QVector3D eye = Object().Position();
    double k = UnitsPerPixel();
    return {float(eye.x() + (screen.x() - size.width() / 2) * k),
            float(eye.y() + (screen.y() - size.height() / 2) * k), eye.z() + screen.z()};
}

QPointF Camera::WorldToScreenPoint(const QVector3D& world) const {
    QSizeF size = ScreenSize();
    QVector3D eye = Object().Position();
    double k = UnitsPerPixel();
    return {(world.x() - eye.x()) / k + size.width() / 2,
            (world.y() - eye.y()) / k + size.height() / 2};
}

} // namespace Platform
