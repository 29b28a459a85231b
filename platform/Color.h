#pragma once

#include <QColor>

namespace Platform {

// A colour with float components, as the scenes write them. Components above 1 are kept as given
// and clamped only when drawn, so code that writes 255 for "full" still shows full intensity.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }

    Color Clamped() const;
    QColor ToQColor() const;
    static Color FromQColor(const QColor& c);
    bool operator==(const Color&) const = default;
};

} // namespace Platform
