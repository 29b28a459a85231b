#include "platform/OpaqueCore.h"

#include <algorithm>

namespace Platform {

namespace {

bool _opaque(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// Only the rim of the inner rectangle at inset d: cheap to try inset after inset.
bool _opaqueRim(const QImage& image, QRect inner) {
    return _opaque(image, QRect(inner.left(), inner.top(), inner.width(), 1)) &&
           _opaque(image, QRect(inner.left(), inner.bottom(), inner.width(), 1)) &&
           _opaque(image, QRect(inner.left(), inner.top(), 1, inner.height())) &&
           _opaque(image, QRect(inner.right(), inner.top(), 1, inner.height()));
}

} // namespace

QRect OpaqueCore(const QImage& image, QRect rect) {
    rect &= image.rect();
    if (rect.isEmpty() || image.depth() != 32) return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        return {};
    // Past a quarter of the shorter side the rim would be most of the picture.
    const int limit = std::min(rect.width(), rect.height()) / 4;
    for (int d = 0; d <= limit; ++d) {
        QRect inner = rect.adjusted(d, d, -d, -d);
        if (!_opaqueRim(image, inner)) continue;
        QRect core = inner.adjusted(1, 1, -1, -1);
        return !core.isEmpty() && _opaque(image, inner) ? core : QRect();
    }
    return {};
}

} // namespace Platform
