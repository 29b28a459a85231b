/*
 * Supplies suit symbols and rank labels as filled outlines that can be scaled freely. The suits
 * are built from curve helpers, with spade and club sharing one stem that is merged into the body.
 * Ranks pass through RankText first; RankStrokes then looks up a polyline for each character,
 * places them side by side and widens all the lines in a single stroking step.
 */
#include "Shapes.h"

#include <QPainterPathStroker>

namespace ArtGen {

namespace {

// Runs from the notch down the left side to the tip and back up the right. The halves mirror about
// x = 0.5, so paired x values add up to 1 (0.04 and 0.96); change both sides together.
QPainterPath _heart() {
    QPainterPath p;
    p.moveTo(0.5, 0.26);
    p.cubicTo(0.46, 0.04, 0.04, 0.0, 0.02, 0.32);
    p.cubicTo(0.0, 0.58, 0.32, 0.74, 0.5, 0.98);
    p.cubicTo(0.68, 0.74, 1.0, 0.58, 0.98, 0.32);
    p.cubicTo(0.96, 0.0, 0.54, 0.04, 0.5, 0.26);
    p.closeSubpath();
    return p;
}

QPainterPath _diamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    // The control point lies nearer the centre than the midpoint of the straight edge, (0.7,
    // 0.25), so the sides curve slightly inwards.
    p.quadTo(0.66, 0.28, 0.9, 0.5);
    p.quadTo(0.66, 0.72, 0.5, 1.0);
    p.quadTo(0.34, 0.72, 0.1, 0.5);
    p.quadTo(0.34, 0.28, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath _stem() {
    QPainterPath p;
    // The top at y = 0.62 reaches inside both the spade, which ends at 0.7 here, and the club's
    // core, which ends at 0.69. Lowering it past those would leave a gap.
    p.moveTo(0.46, 0.62);
    p.quadTo(0.44, 0.88, 0.28, 0.99);
    p.lineTo(0.72, 0.99);
    p.quadTo(0.56, 0.88, 0.54, 0.62);
    p.closeSubpath();
    return p;
}

QPainterPath _spade() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.34, 0.24, 0.0, 0.38, 0.02, 0.62);
    p.cubicTo(0.04, 0.86, 0.36, 0.88, 0.48, 0.7);
    p.lineTo(0.52, 0.7);
    p.cubicTo(0.64, 0.88, 0.96, 0.86, 0.98, 0.62);
    p.cubicTo(1.0, 0.38, 0.66, 0.24, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath _club() {
    QPainterPath p;
    const double r = 0.215;
    p.addEllipse(QPointF(0.5, 0.25), r, r);
    p.addEllipse(QPointF(0.255, 0.58), r, r);
    p.addEllipse(QPointF(0.745, 0.58), r, r);
    QPainterPath core;
    // The lower leaves stop at x = 0.47 and 0.53; this disc bridges the space between them and
    // gives the stem something to join.
    core.addEllipse(QPointF(0.5, 0.55), 0.14, 0.14);
    p.addPath(core);
    return p;
}

// Polylines for the fallback digits and letters, on a 10 x 14 grid.
QPainterPath _poly(std::initializer_list<std::initializer_list<QPointF>> strokes) {
    QPainterPath p;
    for (const auto& stroke : strokes) {
        // Every stroke opens with its own moveTo, so no line links the separate strokes of a
        // glyph.
        bool first = true;
        for (const QPointF& pt : stroke) {
            if (first)
                p.moveTo(pt);
            else
                p.lineTo(pt);
            first = false;
        }
    }
    return p;
}

QPainterPath _glyph(QChar c) {
    switch (c.unicode()) {
    case 'A':
        return _poly({{{0, 14}, {5, 0}, {10, 14}}, {{2, 9}, {8, 9}}});
    case 'J':
        return _poly({{{3, 0}, {9, 0}}, {{7, 0}, {7, 11}, {5, 14}, {2, 14}, {0, 11}}});
    case 'Q':
        return _poly(
            {{{3, 0}, {7, 0}, {10, 3}, {10, 11}, {7, 14}, {3, 14}, {0, 11}, {0, 3}, {3, 0}},
             {{6, 10}, {10, 14}}});
    case 'K':
        // The leg starts at (3, 6), a little off the arm, which passes x = 3 at y = 5.6; the
        // stroke width covers the difference.
        return _poly({{{0, 0}, {0, 14}}, {{10, 0}, {0, 8}}, {{3, 6}, {10, 14}}});
    case '0':
        return _poly(
            {{{3, 0}, {7, 0}, {10, 3}, {10, 11}, {7, 14}, {3, 14}, {0, 11}, {0, 3}, {3, 0}}});
    case '1':
        return _poly({{{2, 3}, {6, 0}, {6, 14}}, {{2, 14}, {10, 14}}});
    case '2':
        return _poly({{{0, 3}, {3, 0}, {7, 0}, {10, 3}, {10, 5}, {0, 14}, {10, 14}}});
    case '3':
        return _poly({{{0, 1}, {3, 0}, {7, 0}, {10, 3}, {7, 6.5}, {3, 6.5}},
                      {{7, 6.5}, {10, 10}, {7, 14}, {3, 14}, {0, 13}}});
    case '4':
        return _poly({{{7, 14}, {7, 0}, {0, 10}, {10, 10}}});
    case '5':
        return _poly(
            {{{10, 0}, {1, 0}, {0, 6}, {6, 5}, {10, 8}, {10, 11}, {7, 14}, {3, 14}, {0, 12}}});
    case '6':
        return _poly({{{9, 1},
                       {6, 0},
                       {3, 0},
                       {0, 4},
                       {0, 11},
                       {3, 14},
                       {7, 14},
                       {10, 11},
                       {10, 9},
                       {7, 6},
                       {3, 6},
                       {0, 8}}});
    case '7':
        return _poly({{{0, 0}, {10, 0}, {4, 14}}});
    case '8':
        // One continuous stroke that passes the waist at (5, 6.5) at its start, middle and end.
        return _poly({{{5, 6.5},
                       {1, 4.5},
                       {1, 2},
                       {3, 0},
                       {7, 0},
                       {9, 2},
                       {9, 4.5},
                       {5, 6.5},
                       {0, 9},
                       {0, 12},
                       {2, 14},
                       {8, 14},
                       {10, 12},
                       {10, 9},
                       {5, 6.5}}});
    case '9':
        return _poly({{{1, 13},
                       {4, 14},
                       {7, 14},
                       {10, 10},
                       {10, 3},
                       {7, 0},
                       {3, 0},
                       {0, 3},
                       {0, 5},
                       {3, 8},
                       {7, 8},
                       {10, 6}}});
    default:
        // The "?" that RankText gives for an unknown rank ends here, so its outline is empty.
        return {};
    }
}

// Path unions flatten curves with a fixed tolerance in path units, so the parts are joined at a
// hundred times their size and scaled back.
QPainterPath _joined(const QPainterPath& a, const QPainterPath& b) {
    QTransform up = QTransform::fromScale(100, 100);
    QPainterPath large = up.map(a);
    // Overlapping parts add up rather than cut holes.
    large.setFillRule(Qt::WindingFill);
    return QTransform::fromScale(0.01, 0.01).map(large.united(up.map(b)));
}

} // namespace

QPainterPath SuitPath(Suit suit) {
    QPainterPath p;
    switch (suit) {
    case Suit::Hearts:
        p = _heart();
        break;
    case Suit::Diamonds:
        p = _diamond();
        break;
    case Suit::Spades:
        p = _joined(_spade(), _stem());
        break;
    case Suit::Clubs:
        p = _joined(_club(), _stem());
        break;
    }
    // Set after the switch because assigning a path to p replaces its fill rule as well.
    p.setFillRule(Qt::WindingFill);
    return p;
}

QString RankText(int rank) {
    static const char* texts[] = {"?", "A", "2", "3",  "4", "5", "6",
                                  "7", "8", "9", "10", "J", "Q", "K"};
    // The index equals the rank; slot 0 serves everything outside 1 to 13.
    return QString::fromLatin1(rank >= 1 && rank <= 13 ? texts[rank] : texts[0]);
}

QPainterPath RankStrokes(int rank) {
    QString text = RankText(rank);
    QPainterPath all;
    double advance = text.size() > 1 ? 7.0 : 0;
    for (int i = 0; i < text.size(); ++i) {
        QPainterPath g = _glyph(text[i]);
        if (text.size() > 1) {
            QTransform squeeze;
            // The scale acts on a point before the shift does. For "10" the first cell covers -2
            // to 5 and the second 5 to 12, so the pair is 14 wide and still centred on x = 5, like
            // a single glyph.
            squeeze.translate(i * advance - 2, 0);
            squeeze.scale(0.7, 1);
            g = squeeze.map(g);
        }
        all.addPath(g);
    }
    // Stroking follows the squeeze so that lines keep the same 2.2 width in "10" as in other
    // ranks; squeezed afterwards, upright lines would shrink to 1.54. The round ends and joins
    // reach 1.1 beyond the grid.
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Merges the overlaps where strokes cross into one plain area for filling.
    return stroker.createStroke(all).simplified();
}

} // namespace ArtGen
