/*
 * Draws a card's back, the marker for an empty place and the emblem laid over face-down cards,
 * each into one cell of an image the caller supplies. DrawBack works in layers: the pale card, a
 * pattern clipped to an inner panel, a glow, then the panel's border. Each of the three public
 * functions opens its own QPainter on the image, so no other painter may be active on it when they
 * are called.
 */
#include "Paint.h"

#include <QRadialGradient>

#include <cmath>

namespace ArtGen {

namespace {

// Shapes run past the area on purpose so that no gaps show at its edges. The caller must set a
// clip first, or they spill onto the margin and the neighbouring cells.
void _backPattern(QPainter& p, const CardStyle& style, QRectF area) {
    const QColor& a = style.backColors[0];
    const QColor& b = style.backColors[1];
    p.fillRect(area, a);
    p.setPen(QPen(b, 2));
    p.setBrush(Qt::NoBrush);
    double step = 18;
    switch (style.back) {
    case BackPattern::Lattice:
        // Each line moves sideways by the full height on its way down, which makes it 45 degrees.
        // Starting at minus the height is what fills the corners on the left; starting at 0 would
        // leave them bare.
        for (double d = -area.height(); d < area.width() + area.height(); d += step) {
            p.drawLine(QPointF(area.left() + d, area.top()),
                       QPointF(area.left() + d + area.height(), area.bottom()));
            p.drawLine(QPointF(area.left() + d, area.bottom()),
                       QPointF(area.left() + d + area.height(), area.top()));
        }
        break;
    case BackPattern::Diamonds:
        p.setPen(Qt::NoPen);
        p.setBrush(b);
        for (double y = area.top(); y < area.bottom() + step; y += step)
            for (double x = area.left() + (int((y - area.top()) / step) % 2) * step / 2;
                 x < area.right() + step; x += step) {
                // With a step of 18 a diamond is 10.8 wide and 14.4 high, so neighbours in a row
                // do not touch.
                QPolygonF d({QPointF(x, y - step * 0.4), QPointF(x + step * 0.3, y),
                             QPointF(x, y + step * 0.4), QPointF(x - step * 0.3, y)});
                p.drawPolygon(d);
            }
        break;
    case BackPattern::Rings:
        // Centres are 21.6 apart and the radius is 8.1, which leaves 5.4 between neighbouring
        // rings.
        for (double y = area.top(); y < area.bottom() + step; y += step * 1.2)
            for (double x = area.left(); x < area.right() + step; x += step * 1.2)
                p.drawEllipse(QPointF(x, y), step * 0.45, step * 0.45);
        break;
    case BackPattern::Deco: {
        QPointF c = area.center();
        // 48 rays at pi / 24 each are 7.5 degrees apart and close the full turn. Their length is
        // the panel's height, which takes them beyond the corners of an upright card.
        for (int i = 0; i < 48; ++i) {
            double angle = i * M_PI / 24;
            p.drawLine(c, c + QPointF(std::cos(angle), std::sin(angle)) * area.height());
        }
        for (double r = 14; r < area.height(); r += 22)
            p.drawEllipse(c, r * 0.8, r);
        break;
    }
    case BackPattern::Stripes:
        p.setPen(QPen(b, 5));
        // These lean less than the lattice, by 0.6 of the height, so the same starting point still
        // covers the left side.
        for (double d = -area.height(); d < area.width() + area.height(); d += step * 0.9)
            p.drawLine(QPointF(area.left() + d, area.top()),
                       QPointF(area.left() + d + area.height() * 0.6, area.bottom()));
        break;
    case BackPattern::Stars:
        p.setPen(Qt::NoPen);
        p.setBrush(b);
        for (double y = area.top() + 8; y < area.bottom(); y += step * 1.3)
            for (double x = area.left() + 8 + (int(y) % 2) * 6; x < area.right(); x += step * 1.3) {
                QPainterPath star;
                for (int k = 0; k < 10; ++k) {
                    // Ten points, 36 degrees apart, alternate between radius 5.5 and 2.2 and give
                    // five tips. Subtracting a quarter turn puts the first tip at the top, as y
                    // grows downwards.
                    double rr = k % 2 ? 2.2 : 5.5, ang = k * M_PI / 5 - M_PI / 2;
                    QPointF pt(x + rr * std::cos(ang), y + rr * std::sin(ang));
                    // The first point has to be a moveTo; a lineTo would draw an edge from the
                    // path's default start at (0, 0).
                    k ? star.lineTo(pt) : star.moveTo(pt);
                }
                star.closeSubpath();
                p.drawPath(star);
            }
        break;
    }
}

} // namespace

void DrawBack(QImage& sheet, QRect cell, const CardStyle& style) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card(cell);
    QPainterPath shape = Rounded(Inset(card, 1.5), style.cornerRadius);
    p.setPen(QPen(style.edge, 2));
    p.setBrush(QColor(250, 248, 242));
    p.drawPath(shape);
    QRectF inner = Inset(card, card.width() * 0.07);
    // Keeps the clip local to the pattern and the glow.
    p.save();
    p.setClipPath(Rounded(inner, style.cornerRadius * 0.6));
    _backPattern(p, style, inner);
    // Faintly white in the middle and darker outwards. Past the radius the gradient holds its last
    // colour, so the corners stay dark.
    QRadialGradient glow(inner.center(), inner.height() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 40));
    glow.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(inner, glow);
    // Ends the clip before the border is drawn. The stroke is centred on the panel's edge, and the
    // clip would cut away its outer half.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.backColors[0].darker(140), 2));
    p.drawRoundedRect(inner, style.cornerRadius * 0.6, style.cornerRadius * 0.6);
}

// Both fills are translucent, so whatever lies beneath shows through; the cell is not cleared
// first.
void DrawPlaceholder(QImage& sheet, QRect cell) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card = Inset(QRectF(cell), 3);
    p.setPen(QPen(QColor(255, 255, 255, 230), 5));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(card, 14, 14);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Inset(card, 12), 9, 9);
}

// Blends onto what the cell already holds, so the caller provides a transparent cell. The variant
// wraps at four: a sheet passes its BackPattern value, and Stripes, value 4, gets the design of
// variant 0. A negative variant can match no case and draws nothing.
void DrawBackDesign(QImage& sheet, QRect cell, int variant) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card(cell);
    QPointF c = card.center();
    double w = card.width();
    QColor light(255, 255, 255, 235), shade(0, 0, 0, 90);
    p.setPen(QPen(light, 3));
    p.setBrush(Qt::NoBrush);
    switch (variant % 4) {
    case 0: // An oval medallion with a spade.
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(c, w * 0.28, w * 0.38);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, w * 0.22, w * 0.32);
        FillSuit(p, Suit::Spades, c, w * 0.26, light, false);
        break;
    case 1: { // A compass star.
        QPainterPath star;
        for (int k = 0; k < 16; ++k) {
            // Sixteen points at 22.5 degrees alternate between long and short radii and make eight
            // arms. The factor 1.2 stretches the star to suit the upright card.
            double r = k % 2 ? w * 0.1 : w * 0.34, a = k * M_PI / 8 - M_PI / 2;
            QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a) * 1.2);
            k ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawPath(star);
        p.drawEllipse(c, w * 0.08, w * 0.08);
        break;
    }
    case 2: // A rosette of hearts.
        for (int k = 0; k < 8; ++k) {
            p.save();
            p.translate(c);
            // Turns about the card's centre, to which the origin was just moved, so a heart drawn
            // straight above it lands on the circle. Restoring after each heart keeps the turns at
            // 0, 45, 90 and so on instead of adding them up.
            p.rotate(k * 45);
            FillSuit(p, Suit::Hearts, QPointF(0, -w * 0.17), w * 0.17, QColor(255, 255, 255, 190),
                     true);
            p.restore();
        }
        p.setBrush(light);
        p.drawEllipse(c, w * 0.05, w * 0.05);
        break;
    case 3: { // A monogram in a double frame.
        QRectF frame(c.x() - w * 0.26, c.y() - w * 0.34, w * 0.52, w * 0.68);
        p.setBrush(shade);
        p.drawRoundedRect(frame, 10, 10);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame.adjusted(6, 6, -6, -6), 6, 6);
        QFont font(QStringLiteral("C059"));
        font.setPixelSize(int(w * 0.42));
        font.setBold(true);
        p.setFont(font);
        p.setPen(light);
        // Without usable fonts the double frame is drawn and stays empty.
        if (fontsAvailable) p.drawText(frame, Qt::AlignCenter, QStringLiteral("F"));
        break;
    }
    }
}

} // namespace ArtGen
