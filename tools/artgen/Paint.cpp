/*
 * Helpers that paint suit symbols and rank labels through a QPainter. The outlines come from
 * SuitPath and RankStrokes, and fontsAvailable decides whether a rank is real text or a filled
 * outline. Both drawing functions bracket their work with save and restore, so the caller's
 * transform, pen and brush survive.
 */
#include "Paint.h"

#include <QFont>

namespace ArtGen {

bool fontsAvailable = true;

QRectF Inset(QRectF r, double d) {
    return r.adjusted(d, d, -d, -d);
}

QPainterPath Rounded(QRectF r, double radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

void FillSuit(QPainter& p, Suit suit, QPointF centre, double size, const QColor& ink,
              bool flipped) {
    p.save();
    p.translate(centre);
    if (flipped) p.rotate(180);
    p.scale(size, size);
    // Applied to the path first: the unit box is centred on the origin, so scaling and the half
    // turn keep the symbol on centre.
    p.translate(-0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(SuitPath(suit));
    p.restore();
}

void DrawRank(QPainter& p, const CardStyle& style, int rank, QRectF box, const QColor& ink) {
    p.save();
    if (fontsAvailable) {
        QFont font(style.indexFont);
        font.setBold(style.boldIndex);
        font.setPixelSize(int(box.height()));
        if (rank == 10)
            font.setStretch(QFont::Condensed), font.setLetterSpacing(QFont::PercentageSpacing, 88);
        p.setFont(font);
        p.setPen(ink);
        QRectF wide =
            box.adjusted(-box.width(), -box.height() * 0.3, box.width(), box.height() * 0.3);
        p.drawText(wide, Qt::AlignCenter, RankText(rank));
    } else {
        QPainterPath glyph = RankStrokes(rank);
        QRectF g = glyph.boundingRect();
        // A box 70 high gives k = 4, so the 14-unit grid becomes 56 tall.
        double k = box.height() * 0.8 / 14.0;
        p.translate(box.center());
        p.scale(k, k);
        p.translate(-g.center());
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(glyph);
    }
    p.restore();
}

} // namespace ArtGen
