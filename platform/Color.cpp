/*
 * Limits colour components to 0..1 on the way to QColor, so a red of 255 becomes 1, and takes
 * QColor's own components over unchanged.
 */
#include "platform/Color.h"

#include <algorithm>

namespace Platform {

namespace {
float _clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

Color Color::Clamped() const {
    return {_clamp01(r), _clamp01(g), _clamp01(b), _clamp01(a)};
}

QColor Color::ToQColor() const {
    Color c = Clamped();
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

Color Color::FromQColor(const QColor& c) {
    return {float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())};
}

} // namespace Platform
