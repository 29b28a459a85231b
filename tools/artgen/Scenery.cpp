/*
 * Renders the table surfaces, the hint arrow and the menu fan into QImages. Felt and Wood sample
 * seeded lattice noise for each pixel and write the scan lines directly; Felt works its vignette
 * into that arithmetic, while Wood paints one over the finished planks. MenuFan first draws its
 * cards flat into a strip, then copies each cell through a rotated painter and shrinks the result.
 */
#include "Scenery.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace ArtGen {

namespace {

// Smooth value noise on a coarse lattice, for cloth blotches and wood grain.
class Noise {
public:
    Noise(unsigned seed, int size) : n(size), values(size * size) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> d(0, 1);
        for (float& v : values)
            v = d(rng);
    }
    // Blends the four surrounding lattice values, so the result stays within their range of 0 to
    // 1. The easing flattens the slope at lattice points, which hides creases between cells: a
    // fraction of 0.25 becomes about 0.156.
    float At(double x, double y) const {
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        double fx = x - x0, fy = y - y0;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        // The double remainder keeps negative indices in range: with n = 64, -1 becomes 63. The
        // noise therefore tiles every n lattice steps.
        auto v = [&](int i, int j) { return values[((j % n + n) % n) * n + ((i % n + n) % n)]; };
        double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
        double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
        return float(a + (b - a) * fy);
    }

private:
    int n;
    std::vector<float> values;
};

int _clamp(double v) {
    // Conversion comes first and cuts off the fraction, so 254.9 gives 254; the clamp then catches
    // results pushed out of range by shift or light.
    return std::clamp(int(v), 0, 255);
}

} // namespace

QImage Felt(QSize size, QColor base, unsigned seed) {
    QImage image(size, QImage::Format_RGB32);
    Noise blotch(seed, 64);
    double cx = size.width() / 2.0, cy = size.height() / 2.0;
    double reach = std::hypot(cx, cy);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Centring the noise on zero keeps the average colour near the base: the broad
            // blotches add at most 7 either way, the finer ones 3.
            double cloth = (blotch.At(x / 90.0, y / 90.0) - 0.5) * 14 +
                           (blotch.At(x / 23.0, y / 23.0) - 0.5) * 6;
            // A fine twill: diagonal ribs that repeat, so the picture stays small.
            double weave = ((x + y) % 4 < 2 ? 1.6 : -1.6) + ((x - y + 4096) % 6 == 0 ? -1.2 : 0.0);
            double d = std::hypot(x - cx, y - cy) / reach;
            // d is 0 at the centre and 1 at the corners, so a channel of 100 with no shift goes
            // from 108 in the middle to 66 in a corner.
            double light = 1.08 - 0.42 * d * d;
            double shift = cloth + weave;
            line[x] =
                qRgb(_clamp((base.red() + shift) * light), _clamp((base.green() + shift) * light),
                     _clamp((base.blue() + shift) * light));
        }
    }
    return image;
}

QImage Wood(QSize size, unsigned seed) {
    QImage image(size, QImage::Format_RGB32);
    Noise n(seed, 64);
    // The height must be at least 6, since rows are divided by plank. A remainder adds a narrow
    // extra row: 100 gives planks of 16 and a seventh strip of 4.
    int plank = size.height() / 6;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int row = y / plank;
        for (int x = 0; x < size.width(); ++x) {
            // Dividing x by far more than y stretches the noise into grain along the plank. The
            // row offsets move each plank to another part of the lattice, so the grain breaks at
            // the seams.
            double g =
                n.At(x / 140.0 + row * 13, y / 9.0) * 0.6 + n.At(x / 30.0, y / 3.0 + row * 5) * 0.4;
            double ring = 0.5 + 0.5 * std::sin(g * 18);
            double seam = (y % plank) < 2 ? 0.55 : 1.0;
            // The last factor gives neighbouring planks different shades: rows 0 to 4 yield
            // remainders 0, 2, 4, 1, 3, for factors between 0.92 and 1.
            double tone = (0.78 + 0.22 * ring) * seam * (0.92 + 0.08 * ((row * 37) % 5) / 4.0);
            line[x] = qRgb(_clamp(150 * tone), _clamp(98 * tone), _clamp(58 * tone));
        }
    }
    QPainter p(&image);
    QRadialGradient shade(QPointF(size.width() / 2.0, size.height() / 2.0),
                          std::hypot(size.width(), size.height()) / 2);
    // Clear out to half the radius; the radius is half the diagonal, so full shade falls in the
    // corners.
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(image.rect(), shade);
    return image;
}

QImage HintArrow() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Points along +x, the way the table turns its parts toward the target.
    QPainterPath chevron;
    chevron.moveTo(10, 8);
    chevron.lineTo(56, 32);
    chevron.lineTo(10, 56);
    // Pulls the back edge in to x = 22, turning a triangle into a chevron.
    chevron.lineTo(22, 32);
    chevron.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255, 255), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(chevron);
    return image;
}

QImage MenuFan(const CardStyle& style) {
    const int w = cardWidth, h = cardHeight;
    QImage cards(w * 5, h, QImage::Format_ARGB32_Premultiplied);
    cards.fill(Qt::transparent);
    struct Pick {
        Suit suit;
        int rank;
    };
    const Pick picks[] = {
        {Suit::Clubs, 11}, {Suit::Diamonds, 12}, {Suit::Spades, 1}, {Suit::Hearts, 13}};
    for (int i = 0; i < 4; ++i)
        DrawFace(cards, QRect(i * w, 0, w, h), style, picks[i].suit, picks[i].rank);
    DrawBack(cards, QRect(4 * w, 0, w, h), style);

    QImage fan(1040, 560, QImage::Format_ARGB32_Premultiplied);
    fan.fill(Qt::transparent);
    QPainter p(&fan);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cell numbers in the strip, from left to right in the fan. Later cards overlap earlier ones,
    // so the back lies at the bottom and the ace of spades on top.
    const int order[] = {4, 0, 1, 3, 2};
    for (int k = 0; k < 5; ++k) {
        // Turned about a point below the hand, as cards held in a fan are.
        double angle = -36 + k * 18;
        p.save();
        p.translate(520, 740);
        p.rotate(angle);
        // Relative to the pivot: the card's lower edge sits 1.21 h above it, and that distance
        // spreads the cards as they turn.
        QRectF target(-w * 0.62, -h * 2.45, w * 1.24, h * 1.24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(target.translated(6, 8), 14, 14);
        p.drawImage(target, cards, QRect(order[k] * w, 0, w, h));
        p.restore();
    }
    // Drawn large for clean edges, kept at two thirds: the menu shows it at about that size,
    // and the menu's memory is counted.
    return fan.scaled(fan.size() * 2 / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ArtGen
