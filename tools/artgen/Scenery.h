#pragma once

#include "Cards.h"

#include <QColor>
#include <QImage>

namespace ArtGen {

// Cloth with a woven grain and a soft vignette; `seed` varies the grain.
QImage Felt(QSize size, QColor base, unsigned seed);
// Planks of wood, for a table without cloth.
QImage Wood(QSize size, unsigned seed);
// One part of the hint arrow: a white chevron the table tints.
QImage HintArrow();
// A fan of cards for the main menu.
QImage MenuFan(const CardStyle& style);

} // namespace ArtGen
