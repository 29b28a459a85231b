/*
 * Draws card faces and lays a whole deck out in one image. BuildSheet creates a transparent sheet,
 * walks through suits and ranks and gives each DrawFace call its own cell, then adds three further
 * cells on request. DrawFace paints the base, the two corner indices and last the middle, whose
 * content depends on the rank and on the style's bigIndex. Whether fonts are usable is shared
 * state, so set it before drawing.
 */
#include "Cards.h"

#include "Paint.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace ArtGen {

namespace {

// Handles the top left corner only; DrawFace turns the painter to get the opposite one. The suit
// goes below the rank, or with bigIndex to the right side at the same height.
void _drawCorner(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
                 const QColor& ink) {
    double h = card.height() * style.indexSize;
    double w = card.width() * (style.bigIndex ? 0.3 : style.indexWidth);
    QRectF rankBox(card.left() + card.width() * 0.025, card.top() + card.height() * 0.03, w, h);
    DrawRank(p, style, rank, rankBox, ink);
    double pip = style.bigIndex ? h * 0.85 : h * 0.62;
    QPointF pipCentre(rankBox.center().x(), rankBox.bottom() + pip * 0.62);
    if (style.bigIndex)
        pipCentre = QPointF(card.right() - card.width() * 0.2, rankBox.center().y());
    FillSuit(p, suit, pipCentre, pip, ink, false);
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
        // The 3.0 matters: 1 / 3 in integers is 0 and would put the second row on top of the
        // first.
        return {{l, 0},       {r, 0},       {l, 1 / 3.0}, {r, 1 / 3.0}, {c, 0.5},
                {l, 2 / 3.0}, {r, 2 / 3.0}, {l, 1},       {r, 1}};
    case 10:
        return {{l, 0},       {r, 0},       {c, 1 / 6.0}, {l, 1 / 3.0}, {r, 1 / 3.0},
                {l, 2 / 3.0}, {r, 2 / 3.0}, {c, 5 / 6.0}, {l, 1},       {r, 1}};
    // Reached by no card: the ace is handled before the lookup, and courts do not come here.
    default:
        return {};
    }
}

void _drawPips(QPainter& p, const CardStyle& style, QRectF card, Suit suit, int rank,
               const QColor& ink) {
    if (style.bigIndex) {
        FillSuit(p, suit, QPointF(card.center().x(), card.top() + card.height() * 0.6),
                 card.width() * 0.55, ink, false);
        return;
    }
    if (rank == 1) {
        // The ace of spades is drawn larger, 90 units on a card 180 wide against 64.8 for the
        // others.
        double size = suit == Suit::Spades ? 0.5 : 0.36;
        FillSuit(p, suit, card.center(), card.width() * size, ink, false);
        return;
    }
    // Holds the pips' centres, so the outer ones overhang it by half their size. On a 180 by 252
    // card with pipInset 0.3 it starts at x 54 and is 72 wide; the place (1, 0.5) lands at (126,
    // 126).
    QRectF field(card.left() + card.width() * style.pipInset, card.top() + card.height() * 0.2,
                 card.width() * (1 - 2 * style.pipInset), card.height() * 0.6);
    double size = card.width() * (rank >= 9 ? 0.17 : 0.19);
    for (QPointF u : _pips(rank)) {
        QPointF at(field.left() + u.x() * field.width(), field.top() + u.y() * field.height());
        // Strictly greater, so pips on the middle line stay upright.
        FillSuit(p, suit, at, size, ink, u.y() > 0.5);
    }
}

void _cardBase(QPainter& p, const CardStyle& style, QRectF card) {
    QPainterPath shape = Rounded(Inset(card, 1.5), style.cornerRadius);
    QLinearGradient sheen(card.topLeft(), card.bottomRight());
    sheen.setColorAt(0, style.face.lighter(104));
    sheen.setColorAt(1, style.face.darker(104));
    p.setPen(QPen(style.edge, 2));
    p.setBrush(sheen);
    p.drawPath(shape);
    if (style.innerFrame) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style.edge.lighter(130), 1.2));
        p.drawRoundedRect(Inset(card, 7), style.cornerRadius * 0.6, style.cornerRadius * 0.6);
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
    // Indexed by the Suit value, not by the suit's place in the sheet.
    const QColor& ink = style.ink[int(suit)];
    _drawCorner(p, style, card, suit, rank, ink);
    p.save();
    // Moves the centre to the origin, turns, and moves it back, so a point p ends up at twice the
    // centre minus p. In a cell from x 180 to 360, x 190 becomes 350.
    p.translate(card.center());
    p.rotate(180);
    p.translate(-card.center());
    _drawCorner(p, style, card, suit, rank, ink);
    p.restore();
    // Courts get a picture in normal sets, but just a large rank letter in bigIndex sets. Lower
    // ranks get pips in both.
    if (rank >= 11 && !style.bigIndex)
        DrawCourt(p, style, card, suit, rank, ink);
    else if (rank >= 11)
        DrawRank(p, style, rank,
                 QRectF(card.left(), card.top() + card.height() * 0.42, card.width(),
                        card.height() * 0.36),
                 ink);
    else
        _drawPips(p, style, card, suit, rank, ink);
}

QImage BuildSheet(const CardStyle& style, const std::array<Suit, 4>& order, bool extras,
                  int& count) {
    count = extras ? 55 : 52;
    // Rounds up, so 52 and 55 cells both need 7 rows. The sheet is 1440 by 1764 either way, and
    // unused cells at the end stay transparent.
    int rows = (count + sheetColumns - 1) / sheetColumns;
    QImage sheet(sheetColumns * cardWidth, rows * cardHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    int k = 0;
    auto cell = [](int i) {
        // Cell 13, the ace of the second suit, is column 5 of row 1 and starts at (900, 252).
        return QRect((i % sheetColumns) * cardWidth, (i / sheetColumns) * cardHeight, cardWidth,
                     cardHeight);
    };
    for (Suit suit : order)
        for (int rank = 1; rank <= 13; ++rank)
            DrawFace(sheet, cell(k++), style, suit, rank);
    if (extras) {
        // The extras take cells 52, 53 and 54 in this order, directly after the last king.
        DrawBack(sheet, cell(k++), style);
        DrawPlaceholder(sheet, cell(k++));
        DrawBackDesign(sheet, cell(k++), int(style.back));
    }
    return sheet;
}

} // namespace ArtGen
