// The opaque middle of a picture: all of it opaque, a pixel clear of anything that is not.
#include "platform/OpaqueCore.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Platform;

namespace {

// A card: a white rounded rectangle with a soft edge on a transparent sheet, at `at`.
void _card(QImage& sheet, QRect at, double radius) {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset runs the outline through the middle of the border pixels, so these are
    // only partly covered. For a left edge at 10 the shape starts at 10.5, and column 10 is not
    // opaque.
    path.addRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, Qt::white);
}

// QRect's right and bottom are the last pixels inside, so both loops include them.
bool _allOpaque(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255) return false;
    return true;
}

} // namespace

TEST(OpaqueCore, TheMiddleIsOpaqueWithAPixelToSpareAndNothingIsFoundWhereThereIsNone) {
    struct Case {
        std::string what;
        std::function<void(QImage&)> paint;
        // The cell handed to OpaqueCore, and below it whether a core is expected there.
        QRect rect;
        bool found;
    };
    const QRect cell(10, 10, 60, 84);
    const std::vector<Case> cases = {
        {"a card with rounded corners", [&](QImage& s) { _card(s, cell, 8); }, cell, true},
        {"a card beside another on the sheet",
         [&](QImage& s) {
             _card(s, cell, 8);
             // The first cell ends at column 69 and this one starts at 70, so the two soft edges
             // touch with no gap between them.
             _card(s, cell.translated(60, 0), 8);
         },
         cell.translated(60, 0), true},
        {"a card with a see-through window in the middle",
         [&](QImage& s) {
             _card(s, cell, 8);
             QPainter p(&s);
             // Clear mode erases what it covers; with the default mode, filling with a transparent
             // colour would leave the card unchanged.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.fillRect(QRect(cell.center(), QSize(3, 3)), Qt::transparent);
         },
         cell, false},
        {"a diamond, mostly rim",
         [&](QImage& s) {
             QPainter p(&s);
             p.setRenderHint(QPainter::Antialiasing);
             QPointF c = QRectF(cell).center();
             // QRect's right and bottom are one less than the true edge, hence the + 1. The middle
             // of the diamond is opaque, but the largest upright rectangle inside it covers only a
             // quarter of the cell, and so small a core has to be refused.
             const QPointF points[] = {{c.x(), double(cell.top())},
                                       {double(cell.right()) + 1, c.y()},
                                       {c.x(), double(cell.bottom()) + 1},
                                       {double(cell.left()), c.y()}};
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawPolygon(points, 4);
         },
         cell, false},
        {"nothing painted", [](QImage&) {}, cell, false},
        {"a cell off the sheet", [&](QImage& s) { _card(s, cell, 8); }, QRect(500, 500, 20, 20),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage sheet(200, 120, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        c.paint(sheet);
        QRect core = OpaqueCore(sheet, c.rect);
        EXPECT_EQ(!core.isEmpty(), c.found);
        // Without a core there are no pixels to check; the expectation above has already judged
        // the case.
        if (core.isEmpty()) continue;
        EXPECT_TRUE(c.rect.contains(core));
        // A linear filter reads a pixel around each drawn one.
        EXPECT_TRUE(_allOpaque(sheet, core.adjusted(-1, -1, 1, 1)));
        // Most of the card is drawn without blending.
        EXPECT_GT(core.width() * core.height(), c.rect.width() * c.rect.height() * 3 / 4);
    }
}
