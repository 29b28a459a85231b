#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <memory>

namespace Platform {

// A picture cut out of an image. The sprites of one sheet share the sheet's pixels (QImage is
// implicitly shared), so the renderer can upload the sheet once and draw every sprite from it.
struct Sprite {
    QImage image;
    QRect rect;
    // Pivot in normalised sprite coordinates, (0, 0) bottom left, (0.5, 0.5) the centre.
    QPointF pivot{0.5, 0.5};
    // Image pixels per world unit; a sheet loaded at a reduced size raises its world size back.
    double pixelsPerUnit = 1;
    QString name;

    QSizeF Size() const { return QSizeF(rect.size()) / pixelsPerUnit; }

    static std::shared_ptr<Sprite> FromImage(const QImage& image, double pixelsPerUnit = 1);
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Platform
