#include "Cards.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace ArtGen {

namespace {

bool fontsAvailable = true;

QRectF _inset(QRectF r, double d) {
    return r.adjusted(d, d, -d, -d);
}

QPainterPath _rounded(QRectF r, double radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

void _fillSuit(QPainter& p, Suit suit, QPointF centre, double size, const QColor& ink,
               bool flipped) {
    p.save();
    p.translate(centre);
    if (flipped) p.rotate(180);
    p.scale(size, size);
    p.translate(-0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(SuitPath(suit));
    p.restore();
}

// The rank text, in the style's font or in stroked outlines when there are no fonts.
void _drawRank(QPainter& p, const CardStyle& style, int rank, QRectF box, const QColor& ink) {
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

void _drawCorner(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
                 const QColor& ink) {
    double h = card.height() * style.indexSize;
    double w = card.width() * (style.bigIndex ? 0.3 : 0.17);
    QRectF rankBox(card.left() + card.width() * 0.025, card.top() + card.height() * 0.03, w, h);
    _drawRank(p, style, rank, rankBox, ink);
    double pip = style.bigIndex ? h * 0.85 : h * 0.62;
    QPointF pipCentre(rankBox.center().x(), rankBox.bottom() + pip * 0.62);
    if (style.bigIndex)
        pipCentre = QPointF(card.right() - card.width() * 0.2, rankBox.center().y());
    _fillSuit(p, suit, pipCentre, pip, ink, false);
}

// Pip places in a unit box, as printed cards lay them out; the lower half is turned over.
std::vector<QPointF> _pips(int rank) {
    const double l = 0.0, c = 0.5, r = 1.0;
    switch (rank) {
    case 2:
        return {{c, 0}, {c, 1}};
    case 3:
        return {{c, 0}, {c, 0.5}, {c, 1}};
    case 4:
        return {{l, 0}, {r, 0}, {l, 1}, {r, 1}};
    case 5:
        return {{l, 0}, {r, 0}, {c, 0.5}, {l, 1}, {r, 1}};
    case 6:
        return {{l, 0}, {r, 0}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
    case 7:
        return {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
    case 8:
        return {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {c, 0.75}, {l, 1}, {r, 1}};
    case 9:
        return {{l, 0},       {r, 0},       {l, 1 / 3.0}, {r, 1 / 3.0}, {c, 0.5},
                {l, 2 / 3.0}, {r, 2 / 3.0}, {l, 1},       {r, 1}};
    case 10:
        return {{l, 0},       {r, 0},       {c, 1 / 6.0}, {l, 1 / 3.0}, {r, 1 / 3.0},
                {l, 2 / 3.0}, {r, 2 / 3.0}, {c, 5 / 6.0}, {l, 1},       {r, 1}};
    default:
        return {};
    }
}

void _drawPips(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
               const QColor& ink) {
    if (style.bigIndex) {
        _fillSuit(p, suit, QPointF(card.center().x(), card.top() + card.height() * 0.6),
                  card.width() * 0.55, ink, false);
        return;
    }
    if (rank == 1) {
        double size = suit == Suit::Spades ? 0.5 : 0.36;
        _fillSuit(p, suit, card.center(), card.width() * size, ink, false);
        return;
    }
    QRectF field(card.left() + card.width() * 0.3, card.top() + card.height() * 0.2,
                 card.width() * 0.4, card.height() * 0.6);
    double size = card.width() * (rank >= 9 ? 0.17 : 0.19);
    for (QPointF u : _pips(rank)) {
        QPointF at(field.left() + u.x() * field.width(), field.top() + u.y() * field.height());
        _fillSuit(p, suit, at, size, ink, u.y() > 0.5);
    }
}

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
        crown.addPath(feather);
    }
    p.setBrush(gold);
    p.setPen(QPen(ink, std::max(1.0, w * 0.04)));
    p.drawPath(crown);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    double gem = w * 0.07;
    for (double x : {0.3, 0.5, 0.7})
        p.drawEllipse(QPointF(l + w * x, b - box.height() * 0.22), gem, gem);
}

// A double-headed court: the upper half is designed, the lower half is the same turned over.
void _drawCourt(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
                const QColor& ink) {
    QRectF panel(card.left() + card.width() * 0.2, card.top() + card.height() * 0.12,
                 card.width() * 0.6, card.height() * 0.76);
    const QColor& c1 = style.courtColors[0];
    const QColor& c2 = style.courtColors[1];
    const QColor& gold = style.courtColors[2];
    p.save();
    p.setClipPath(_rounded(panel, card.width() * 0.04));
    QLinearGradient wash(panel.topLeft(), panel.bottomRight());
    wash.setColorAt(0, style.court == CourtStyle::Flat ? c2.lighter(170) : style.face.darker(104));
    wash.setColorAt(1, style.court == CourtStyle::Flat ? c1.lighter(170) : style.face.darker(112));
    p.fillRect(panel, wash);
    for (int half = 0; half < 2; ++half) {
        p.save();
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
        robe.quadTo(top.center().x(), top.top() + top.height() * 0.5, top.right(),
                    top.top() + top.height() * 0.72);
        robe.lineTo(top.right(), top.bottom());
        robe.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(half == 0 ? c1 : c2);
        p.drawPath(robe);
        p.setBrush(gold);
        QPainterPath sash;
        sash.moveTo(top.left(), top.top() + top.height() * 0.86);
        sash.lineTo(top.right(), top.top() + top.height() * 0.66);
        sash.lineTo(top.right(), top.top() + top.height() * 0.76);
        sash.lineTo(top.left(), top.top() + top.height() * 0.96);
        sash.closeSubpath();
        p.drawPath(sash);
        // Head and crown.
        QPointF head(top.center().x(), top.top() + top.height() * 0.46);
        double hr = top.width() * 0.17;
        p.setBrush(style.court == CourtStyle::Engraved ? style.face : QColor(250, 222, 190));
        p.setPen(QPen(ink, std::max(1.0, card.width() * 0.008)));
        // Hair behind the face: a beard for the king, long locks for the queen.
        p.save();
        p.setBrush(ink);
        if (rank == 13) {
            QPainterPath beard;
            beard.moveTo(head.x() - hr * 0.95, head.y());
            beard.quadTo(head.x(), head.y() + hr * 3.3, head.x() + hr * 0.95, head.y());
            beard.closeSubpath();
            p.drawPath(beard);
        } else if (rank == 12) {
            p.drawEllipse(QPointF(head.x() - hr * 0.8, head.y() + hr * 0.5), hr * 0.45, hr * 0.9);
            p.drawEllipse(QPointF(head.x() + hr * 0.8, head.y() + hr * 0.5), hr * 0.45, hr * 0.9);
        }
        p.restore();
        p.drawEllipse(head, hr, hr * 1.08);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() - hr * 0.12), hr * 0.11, hr * 0.13);
        p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() - hr * 0.12), hr * 0.11, hr * 0.13);
        p.setPen(QPen(ink, std::max(1.0, hr * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(head.x() - hr * 0.35, head.y() + hr * 0.05, hr * 0.7, hr * 0.5), 200 * 16,
                  140 * 16);
        p.restore();
        _drawCrown(p, QRectF(head.x() - hr * 1.1, head.y() - hr * 2.25, hr * 2.2, hr * 1.25), rank,
                   gold, ink);
        // Suit emblem held at the side.
        _fillSuit(p, suit, QPointF(top.left() + top.width() * 0.2, top.top() + top.height() * 0.2),
                  top.width() * 0.2, ink, false);
        p.restore();
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, std::max(1.0, card.width() * 0.012)));
    p.drawRoundedRect(panel, card.width() * 0.04, card.width() * 0.04);
    p.drawLine(QPointF(panel.left(), panel.center().y()),
               QPointF(panel.right(), panel.center().y()));
    // The rank letter on a medallion at the centre, readable both ways up.
    double m = card.width() * 0.15;
    p.setBrush(style.face);
    p.drawEllipse(panel.center(), m, m);
    QRectF letter(panel.center().x() - m, panel.center().y() - m * 0.7, m * 2, m * 1.4);
    _drawRank(p, style, rank, letter, ink);
}

void _cardBase(QPainter& p, const CardStyle& style, QRectF card) {
    QPainterPath shape = _rounded(_inset(card, 1.5), style.cornerRadius);
    QLinearGradient sheen(card.topLeft(), card.bottomRight());
    sheen.setColorAt(0, style.face.lighter(104));
    sheen.setColorAt(1, style.face.darker(104));
    p.setPen(QPen(style.edge, 2));
    p.setBrush(sheen);
    p.drawPath(shape);
    if (style.innerFrame) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style.edge.lighter(130), 1.2));
        p.drawRoundedRect(_inset(card, 7), style.cornerRadius * 0.6, style.cornerRadius * 0.6);
    }
}

void _backPattern(QPainter& p, const CardStyle& style, QRectF area) {
    const QColor& a = style.backColors[0];
    const QColor& b = style.backColors[1];
    p.fillRect(area, a);
    p.setPen(QPen(b, 2));
    p.setBrush(Qt::NoBrush);
    double step = 18;
    switch (style.back) {
    case BackPattern::Lattice:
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
                QPolygonF d({QPointF(x, y - step * 0.4), QPointF(x + step * 0.3, y),
                             QPointF(x, y + step * 0.4), QPointF(x - step * 0.3, y)});
                p.drawPolygon(d);
            }
        break;
    case BackPattern::Rings:
        for (double y = area.top(); y < area.bottom() + step; y += step * 1.2)
            for (double x = area.left(); x < area.right() + step; x += step * 1.2)
                p.drawEllipse(QPointF(x, y), step * 0.45, step * 0.45);
        break;
    case BackPattern::Deco: {
        QPointF c = area.center();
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
                    double rr = k % 2 ? 2.2 : 5.5, ang = k * M_PI / 5 - M_PI / 2;
                    QPointF pt(x + rr * std::cos(ang), y + rr * std::sin(ang));
                    k ? star.lineTo(pt) : star.moveTo(pt);
                }
                star.closeSubpath();
                p.drawPath(star);
            }
        break;
    }
}

} // namespace

void SetFontsAvailable(bool available) {
    fontsAvailable = available;
}

void DrawFace(QImage& sheet, QRect cell, const CardStyle& style, Suit suit, int rank) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF card(cell);
    _cardBase(p, style, card);
    const QColor& ink = style.ink[int(suit)];
    _drawCorner(p, style, card, suit, rank, ink);
    p.save();
    p.translate(card.center());
    p.rotate(180);
    p.translate(-card.center());
    _drawCorner(p, style, card, suit, rank, ink);
    p.restore();
    if (rank >= 11 && !style.bigIndex)
        _drawCourt(p, style, card, suit, rank, ink);
    else if (rank >= 11)
        _drawRank(p, style, rank,
                  QRectF(card.left(), card.top() + card.height() * 0.42, card.width(),
                         card.height() * 0.36),
                  ink);
    else
        _drawPips(p, style, card, suit, rank, ink);
}

void DrawBack(QImage& sheet, QRect cell, const CardStyle& style) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card(cell);
    QPainterPath shape = _rounded(_inset(card, 1.5), style.cornerRadius);
    p.setPen(QPen(style.edge, 2));
    p.setBrush(QColor(250, 248, 242));
    p.drawPath(shape);
    QRectF inner = _inset(card, card.width() * 0.07);
    p.save();
    p.setClipPath(_rounded(inner, style.cornerRadius * 0.6));
    _backPattern(p, style, inner);
    QRadialGradient glow(inner.center(), inner.height() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 40));
    glow.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(inner, glow);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.backColors[0].darker(140), 2));
    p.drawRoundedRect(inner, style.cornerRadius * 0.6, style.cornerRadius * 0.6);
}

void DrawPlaceholder(QImage& sheet, QRect cell) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card = _inset(QRectF(cell), 3);
    p.setPen(QPen(QColor(255, 255, 255, 230), 5));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(card, 14, 14);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(_inset(card, 12), 9, 9);
}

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
        _fillSuit(p, Suit::Spades, c, w * 0.26, light, false);
        break;
    case 1: { // A compass star.
        QPainterPath star;
        for (int k = 0; k < 16; ++k) {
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
            p.rotate(k * 45);
            _fillSuit(p, Suit::Hearts, QPointF(0, -w * 0.17), w * 0.17, QColor(255, 255, 255, 190),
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
        if (fontsAvailable) p.drawText(frame, Qt::AlignCenter, QStringLiteral("F"));
        break;
    }
    }
}

QImage BuildSheet(const CardStyle& style, const std::array<Suit, 4>& order, bool extras,
                  int& count) {
    count = extras ? 55 : 52;
    int rows = (count + sheetColumns - 1) / sheetColumns;
    QImage sheet(sheetColumns * cardWidth, rows * cardHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    int k = 0;
    auto cell = [](int i) {
        return QRect((i % sheetColumns) * cardWidth, (i / sheetColumns) * cardHeight, cardWidth,
                     cardHeight);
    };
    for (Suit suit : order)
        for (int rank = 1; rank <= 13; ++rank)
            DrawFace(sheet, cell(k++), style, suit, rank);
    if (extras) {
        DrawBack(sheet, cell(k++), style);
        DrawPlaceholder(sheet, cell(k++));
        DrawBackDesign(sheet, cell(k++), int(style.back));
    }
    return sheet;
}

} // namespace ArtGen
