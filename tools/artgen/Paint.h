#pragma once

#include "Cards.h"

#include <QPainter>
#include <QPainterPath>

// Drawing helpers shared by the card faces, courts and backs.
namespace ArtGen {

extern bool fontsAvailable;

QRectF Inset(QRectF r, double d);
QPainterPath Rounded(QRectF r, double radius);
void FillSuit(QPainter& p, Suit suit, QPointF centre, double size, const QColor& ink, bool flipped);
// The rank text, in the style's font or in stroked outlines when there are no fonts.
void DrawRank(QPainter& p, const CardStyle& style, int rank, QRectF box, const QColor& ink);
// A double-headed court in the middle of the card.
void DrawCourt(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
               const QColor& ink);

} // namespace ArtGen
