/*
 * Holds the palette in two forms, as named fields for code that wants one particular colour and as
 * a table that can be walked by index together with its names. Position is the only link between
 * the tables: Colors[k] is the colour called ColorNames[k]. Index 11, for example, gives {0.95,
 * 0.61, 0.07} and "Orange", the same values as the field Orange.
 */
#include "widgets/ColorScheme.h"

namespace Felt {

using Platform::Color;

// Components are red, green, blue and alpha from 0 to 1, so a red of 0.10 is about 26 of 255.
// Every entry is opaque.
const Color ColorScheme::Turquoise{0.10f, 0.74f, 0.61f, 1};
const Color ColorScheme::GreenSea{0.09f, 0.63f, 0.52f, 1};
const Color ColorScheme::Emerland{0.18f, 0.80f, 0.44f, 1};
const Color ColorScheme::Nephritis{0.15f, 0.68f, 0.38f, 1};
const Color ColorScheme::PeterRiver{0.20f, 0.60f, 0.86f, 1};
const Color ColorScheme::BelizeHole{0.16f, 0.50f, 0.73f, 1};
const Color ColorScheme::Amethyst{0.61f, 0.35f, 0.71f, 1};
const Color ColorScheme::Wisteria{0.56f, 0.27f, 0.68f, 1};
const Color ColorScheme::WetAsphalt{0.20f, 0.29f, 0.37f, 1};
const Color ColorScheme::MidnightBlue{0.17f, 0.24f, 0.31f, 1};
const Color ColorScheme::SunFlower{0.95f, 0.77f, 0.06f, 1};
const Color ColorScheme::Orange{0.95f, 0.61f, 0.07f, 1};
const Color ColorScheme::Carrot{0.90f, 0.49f, 0.13f, 1};
const Color ColorScheme::Pumpkin{0.83f, 0.33f, 0.00f, 1};
const Color ColorScheme::Alizarin{0.91f, 0.30f, 0.24f, 1};
const Color ColorScheme::Pomegranate{0.75f, 0.22f, 0.17f, 1};
const Color ColorScheme::Clouds{0.93f, 0.94f, 0.95f, 1};
const Color ColorScheme::Silver{0.74f, 0.76f, 0.78f, 1};
const Color ColorScheme::Concrete{0.58f, 0.65f, 0.65f, 1};
const Color ColorScheme::Asbestos{0.50f, 0.55f, 0.55f, 1};
const Color ColorScheme::Black{0, 0, 0, 1};
const Color ColorScheme::White{1, 1, 1, 1};

// Repeats the named fields' values: static initialisation order across files is not fixed,
// so the table must not copy the fields. The tests check that both agree.
const std::array<Color, ColorScheme::count> ColorScheme::Colors{{
    {0.10f, 0.74f, 0.61f, 1},
    {0.09f, 0.63f, 0.52f, 1},
    {0.18f, 0.80f, 0.44f, 1},
    {0.15f, 0.68f, 0.38f, 1},
    {0.20f, 0.60f, 0.86f, 1},
    {0.16f, 0.50f, 0.73f, 1},
    {0.61f, 0.35f, 0.71f, 1},
    {0.56f, 0.27f, 0.68f, 1},
    {0.20f, 0.29f, 0.37f, 1},
    {0.17f, 0.24f, 0.31f, 1},
    {0.95f, 0.77f, 0.06f, 1},
    {0.95f, 0.61f, 0.07f, 1},
    {0.90f, 0.49f, 0.13f, 1},
    {0.83f, 0.33f, 0.00f, 1},
    {0.91f, 0.30f, 0.24f, 1},
    {0.75f, 0.22f, 0.17f, 1},
    {0.93f, 0.94f, 0.95f, 1},
    {0.74f, 0.76f, 0.78f, 1},
    {0.58f, 0.65f, 0.65f, 1},
    {0.50f, 0.55f, 0.55f, 1},
    {0, 0, 0, 1},
    {1, 1, 1, 1},
}};

// Keeps the order of Colors. A list shorter than count still compiles and leaves empty names at
// the end, while a longer one is an error. A new colour therefore needs count raised and an entry
// at the same position in both tables; inserting it in the middle shifts the index of all later
// colours.
const std::array<QString, ColorScheme::count> ColorScheme::ColorNames{
    QStringLiteral("Turquoise"),    QStringLiteral("GreenSea"),   QStringLiteral("Emerland"),
    QStringLiteral("Nephritis"),    QStringLiteral("PeterRiver"), QStringLiteral("BelizeHole"),
    QStringLiteral("Amethyst"),     QStringLiteral("Wisteria"),   QStringLiteral("WetAsphalt"),
    QStringLiteral("MidnightBlue"), QStringLiteral("SunFlower"),  QStringLiteral("Orange"),
    QStringLiteral("Carrot"),       QStringLiteral("Pumpkin"),    QStringLiteral("Alizarin"),
    QStringLiteral("Pomegranate"),  QStringLiteral("Clouds"),     QStringLiteral("Silver"),
    QStringLiteral("Concrete"),     QStringLiteral("Asbestos"),   QStringLiteral("Black"),
    QStringLiteral("White"),
};

} // namespace Felt
