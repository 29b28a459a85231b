/*
 * Paints the picture in the middle of a jack, queen or king. DrawCourt fills a clipped panel,
 * draws one half-figure twice with the second turned upside down, then lifts the clip and adds the
 * frame, the dividing line and the rank letter. Nearly all measures derive from the panel or the
 * card, so the figure scales with them. The drawing order matters because later shapes cover
 * earlier ones: robe, sash, hair, face, crown and emblem.
 */
#include "Paint.h"

#include <QLinearGradient>

#include <algorithm>

namespace ArtGen {

namespace {

// Picks the outline by rank: 13 has points, 12 a rounded arch, and any other value gets the cap.
// The box is a guide, not a limit; the feather's tip lies a tenth of the width beyond its right
// side.
void _drawCrown(QPainter& p, QRectF box, int rank, const QColor& gold, const QColor& ink) {
    QPainterPath crown;
    double l = box.left(), r = box.right(), t = box.top(), b = box.bottom(), w = box.width();
    if (rank == 13) {
        crown.moveTo(l, b);
        crown.lineTo(l, t + box.height() * 0.35);
        crown.lineTo(l + w * 0.25, t + box.height() * 0.6);
        crown.lineTo(l + w * 0.5, t);
        crown.lineTo(l + w * 0.75, t + box.height() * 0.6);
        crown.lineTo(r, t + box.height() * 0.35);
        crown.lineTo(r, b);
        crown.closeSubpath();
    } else if (rank == 12) {
        crown.moveTo(l, b);
        crown.quadTo(l + w * 0.1, t + box.height() * 0.3, l + w * 0.2, t + box.height() * 0.45);
        crown.quadTo(l + w * 0.5, t - box.height() * 0.2, l + w * 0.8, t + box.height() * 0.45);
        crown.quadTo(r - w * 0.1, t + box.height() * 0.3, r, b);
        crown.closeSubpath();
    } else {
        // The jack's cap with its feather.
        crown.moveTo(l + w * 0.1, b);
        crown.quadTo(l + w * 0.15, t + box.height() * 0.25, l + w * 0.55, t + box.height() * 0.3);
        crown.quadTo(r, t + box.height() * 0.35, r - w * 0.05, b);
        crown.closeSubpath();
        QPainterPath feather;
        feather.moveTo(l + w * 0.5, t + box.height() * 0.35);
        feather.quadTo(l + w * 0.55, t - box.height() * 0.3, r + w * 0.1, t - box.height() * 0.1);
        feather.quadTo(l + w * 0.8, t + box.height() * 0.2, l + w * 0.5, t + box.height() * 0.35);
        // Joined to the cap's path so that one draw call gives both the same fill and outline.
        crown.addPath(feather);
    }
    p.setBrush(gold);
    p.setPen(QPen(ink, std::max(1.0, w * 0.04)));
    p.drawPath(crown);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    double gem = w * 0.07;
    // The same three dots sit near the lower edge for every rank.
    for (double x : {0.3, 0.5, 0.7})
        p.drawEllipse(QPointF(l + w * x, b - box.height() * 0.22), gem, gem);
}

} // namespace

// The upper half is designed, the lower half is the same turned over.
void DrawCourt(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
               const QColor& ink) {
    // With the default inset of 0.2 on a 180 by 252 card, the panel starts at x 36 and is 108
    // wide. A wider corner index needs a larger courtInset, or the panel covers it.
    QRectF panel(card.left() + card.width() * style.courtInset, card.top() + card.height() * 0.12,
                 card.width() * (1 - 2 * style.courtInset), card.height() * 0.76);
    // The robes swap colours from suit to suit, so the four courts of a rank differ.
    bool swap = suit == Suit::Diamonds || suit == Suit::Clubs;
    // c1 dresses the upper figure and c2 the lower one, so swapping them exchanges the halves.
    const QColor& c1 = style.courtColors[swap ? 1 : 0];
    const QColor& c2 = style.courtColors[swap ? 0 : 1];
    const QColor& gold = style.courtColors[2];
    p.save();
    // The robe and sash reach the panel's straight sides; the clip trims them to its rounded
    // corners.
    p.setClipPath(Rounded(panel, card.width() * 0.04));
    QLinearGradient wash(panel.topLeft(), panel.bottomRight());
    wash.setColorAt(0, style.court == CourtStyle::Flat ? c2.lighter(170) : style.face.darker(104));
    wash.setColorAt(1, style.court == CourtStyle::Flat ? c1.lighter(170) : style.face.darker(112));
    p.fillRect(panel, wash);
    for (int half = 0; half < 2; ++half) {
        p.save();
        // The second pass turns the painter about the panel's centre. The drawing code below can
        // then use upper-half coordinates both times.
        if (half == 1) {
            p.translate(panel.center());
            p.rotate(180);
            p.translate(-panel.center());
        }
        QRectF top(panel.left(), panel.top(), panel.width(), panel.height() / 2);
        // Robe: bands of the set's colours, diagonal like the sash of a printed court.
        QPainterPath robe;
        robe.moveTo(top.left(), top.bottom());
        robe.lineTo(top.left(), top.top() + top.height() * 0.72);
        // A quadratic curve goes only halfway to its control point, so the shoulder line peaks at
        // 0.61 of the half's height, between 0.72 and 0.5.
        robe.quadTo(top.center().x(), top.top() + top.height() * 0.5, top.right(),
                    top.top() + top.height() * 0.72);
        robe.lineTo(top.right(), top.bottom());
        robe.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(half == 0 ? c1 : c2);
        p.drawPath(robe);
        p.setBrush(gold);
        QPainterPath sash;
        // The band is a tenth of the half's height thick and drops by a fifth from right to left.
        sash.moveTo(top.left(), top.top() + top.height() * 0.86);
        sash.lineTo(top.right(), top.top() + top.height() * 0.66);
        sash.lineTo(top.right(), top.top() + top.height() * 0.76);
        sash.lineTo(top.left(), top.top() + top.height() * 0.96);
        sash.closeSubpath();
        p.drawPath(sash);
        // Head and crown.
        QPointF head(top.center().x(), top.top() + top.height() * 0.46);
        double hr = top.width() * 0.17;
        // Engraved courts leave the face in the card's own colour; the other styles use a fixed
        // skin tone.
        p.setBrush(style.court == CourtStyle::Engraved ? style.face : QColor(250, 222, 190));
        p.setPen(QPen(ink, std::max(1.0, card.width() * 0.008)));
        // Hair behind the face: a beard for the king, long locks for the queen.
        p.save();
        p.setBrush(ink);
        if (rank == 13) {
            QPainterPath beard;
            beard.moveTo(head.x() - hr * 0.95, head.y());
            // The curve's lowest point is 1.65 radii below the head's centre, while the face ends
            // at 1.08, so the rest shows as a beard.
            beard.quadTo(head.x(), head.y() + hr * 3.3, head.x() + hr * 0.95, head.y());
            beard.closeSubpath();
            p.drawPath(beard);
        } else if (rank == 12) {
            // Each lock reaches 1.25 radii sideways and 1.4 down, and so stays visible beside the
            // face drawn over it.
            p.drawEllipse(QPointF(head.x() - hr * 0.8, head.y() + hr * 0.5), hr * 0.45, hr * 0.9);
            p.drawEllipse(QPointF(head.x() + hr * 0.8, head.y() + hr * 0.5), hr * 0.45, hr * 0.9);
        }
        // Brings back the face colour in place of the ink brush; without it the head would be a
        // solid ink shape.
        p.restore();
        p.drawEllipse(head, hr, hr * 1.08);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() - hr * 0.12), hr * 0.11, hr * 0.13);
        p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() - hr * 0.12), hr * 0.11, hr * 0.13);
        p.setPen(QPen(ink, std::max(1.0, hr * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From
        // 200 over 140 degrees is the lower part of the ellipse, a smile.
        p.drawArc(QRectF(head.x() - hr * 0.35, head.y() + hr * 0.05, hr * 0.7, hr * 0.5), 200 * 16,
                  140 * 16);
        p.restore();
        // The crown's base is 1.0 radius above the head's centre and the head's top is at 1.08, so
        // the two overlap slightly and no gap shows.
        _drawCrown(p, QRectF(head.x() - hr * 1.1, head.y() - hr * 2.25, hr * 2.2, hr * 1.25), rank,
                   gold, ink);
        // Suit emblem held at the side.
        FillSuit(p, suit, QPointF(top.left() + top.width() * 0.2, top.top() + top.height() * 0.2),
                 top.width() * 0.2, ink, false);
        p.restore();
    }
    // Lifts the clip, which would otherwise halve the frame's stroke.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, std::max(1.0, card.width() * 0.012)));
    p.drawRoundedRect(panel, card.width() * 0.04, card.width() * 0.04);
    p.drawLine(QPointF(panel.left(), panel.center().y()),
               QPointF(panel.right(), panel.center().y()));
    // The rank letter on a medallion at the centre, readable both ways up.
    double m = card.width() * 0.15;
    // Filled with the card's face colour to hide the dividing line and whatever part of the
    // figures meets at the centre. It must therefore come after them and before the letter.
    p.setBrush(style.face);
    p.drawEllipse(panel.center(), m, m);
    QRectF letter(panel.center().x() - m, panel.center().y() - m * 0.7, m * 2, m * 1.4);
    DrawRank(p, style, rank, letter, ink);
}

} // namespace ArtGen
