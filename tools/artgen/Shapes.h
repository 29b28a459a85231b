#pragma once

#include <QPainterPath>
#include <QString>

namespace ArtGen {

enum class Suit { Hearts, Diamonds, Spades, Clubs };

// Suit symbols in a unit box (y down), filled with the winding rule.
QPainterPath SuitPath(Suit suit);
// Rank texts as printed on the cards: A, 2 ... 10, J, Q, K (rank 1 to 13).
QString RankText(int rank);
// Stroked outlines of the rank texts in a box 10 wide and 14 tall, for machines without fonts.
QPainterPath RankStrokes(int rank);

} // namespace ArtGen
