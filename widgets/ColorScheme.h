#pragma once

#include "platform/Color.h"

#include <QString>

#include <array>

namespace Felt {

// The fixed palette of the options screen's colour lists. The names are shown as they stand.
class ColorScheme {
public:
    static constexpr int count = 22;
    static const std::array<Platform::Color, count> Colors;
    static const std::array<QString, count> ColorNames;

    static const Platform::Color Turquoise, GreenSea, Emerland, Nephritis, PeterRiver, BelizeHole,
        Amethyst, Wisteria, WetAsphalt, MidnightBlue, SunFlower, Orange, Carrot, Pumpkin, Alizarin,
        Pomegranate, Clouds, Silver, Concrete, Asbestos, Black, White;
};

} // namespace Felt
