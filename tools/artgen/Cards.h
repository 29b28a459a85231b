#pragma once

#include "Shapes.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace ArtGen {

constexpr int cardWidth = 180;
constexpr int cardHeight = 252;
// 8 x 7 cells keep a sheet within 2048 pixels each way, the texture limit of older phones.
constexpr int sheetColumns = 8;

enum class BackPattern { Lattice, Diamonds, Rings, Deco, Stripes, Stars };
enum class CourtStyle { Classic, Bold, Flat, Engraved };

// The character of a card set.
struct CardStyle {
    QString name;
    QColor face{255, 255, 255};
    QColor edge{60, 60, 60};
    // Ink per suit: Hearts, Diamonds, Spades, Clubs.
    std::array<QColor, 4> ink{QColor(200, 24, 38), QColor(200, 24, 38), QColor(24, 24, 28),
                              QColor(24, 24, 28)};
    QString indexFont = QStringLiteral("C059");
    bool boldIndex = true;
    // Index height as a share of the card height.
    double indexSize = 0.15;
    // Width of the corner's rank box, and the margins left and right of the pips and of a
    // court's panel, as shares of the card width: a taller index wants a wider corner and the
    // middle of the card drawn clear of it.
    double indexWidth = 0.17;
    double pipInset = 0.3;
    double courtInset = 0.2;
    // Large-index sets show one big pip instead of the usual layout.
    bool bigIndex = false;
    CourtStyle court = CourtStyle::Classic;
    std::array<QColor, 3> courtColors{QColor(200, 24, 38), QColor(28, 62, 150),
                                      QColor(232, 178, 40)};
    BackPattern back = BackPattern::Lattice;
    std::array<QColor, 2> backColors{QColor(170, 22, 36), QColor(230, 80, 80)};
    // A thin frame just inside the edge, as on printed vintage cards.
    bool innerFrame = false;
    double cornerRadius = 12;
};

// Whether fonts render here; without them the indices are stroked outlines.
void SetFontsAvailable(bool available);

void DrawFace(QImage& sheet, QRect cell, const CardStyle& style, Suit suit, int rank);
void DrawBack(QImage& sheet, QRect cell, const CardStyle& style);
void DrawPlaceholder(QImage& sheet, QRect cell);
// A design drawn over face-down cards: transparent except its emblem.
void DrawBackDesign(QImage& sheet, QRect cell, int variant);

// A sheet of `sheetColumns` columns: the cards suit after suit in `order`, each Ace to King, then
// with `extras` the back, the placeholder and the back design.
QImage BuildSheet(const CardStyle& style, const std::array<Suit, 4>& order, bool extras,
                  int& count);

} // namespace ArtGen
