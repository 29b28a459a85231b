/*
 * Works out the short texts that explain a pile and paints them as sprites. EmptyMark speaks for
 * piles without cards and Badge for piles with them, so a pile never has both. The two picture
 * functions differ only in how they paint; _picture does the sizing for both and keeps each result
 * for the run of the program.
 */
#include "table/PileMarks.h"

#include "engine/rules/SolStack.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <typeinfo>

namespace Felt::PileMarks {

using SolitaireEngine::SolStack;

namespace {

// Pictures are drawn at this many pixels per card width, near the size a phone shows a card.
constexpr int pictureWidth = 180;

// A rank outside 1 to 13 gives no text, so a foundation whose base rank is not set shows no mark.
QString _rankText(SolitaireEngine::Rank rank) {
    static const char* const names[] = {"",  "A", "2", "3",  "4", "5", "6",
                                        "7", "8", "9", "10", "J", "Q", "K"};
    int r = static_cast<int>(rank);
    return r >= 1 && r <= 13 ? QString::fromLatin1(names[r]) : QString();
}

const SolitaireEngine::Talon* _stock(const SolStack& pile) {
    return typeid(pile) == typeid(SolitaireEngine::Talon)
               ? static_cast<const SolitaireEngine::Talon*>(&pile)
               : nullptr;
}

// The stock can be among its own attachments and is not counted. A result of 1 means it deals to a
// single pile, more means it deals across several.
int _dealtPiles(const SolitaireEngine::Talon& stock) {
    int piles = 0;
    for (const SolitaireEngine::Stack* pile : stock.attachments)
        piles += pile != &stock;
    return piles;
}

Platform::SpritePtr _picture(const QString& key, QSizeF cardSize,
                             const std::function<void(QPainter&, QRectF)>& draw, double share) {
    static QHash<QString, Platform::SpritePtr> made;
    if (cardSize.width() <= 0 || cardSize.height() <= 0) return {};
    // The key carries the kind as a prefix, so a mark and a badge with the same text don't share a
    // picture. The size is part of it too, so a new card size gets its own drawing.
    const QString id = key + QLatin1Char('@') + QString::number(cardSize.width()) +
                       QLatin1Char('x') + QString::number(cardSize.height());
    if (auto it = made.constFind(id); it != made.constEnd()) return *it;
    const double pixelsPerUnit = pictureWidth / cardSize.width();
    // A full share takes the card's shape, a smaller one a square: 0.34 of 180 gives 61 pixels.
    // Both use the same pixels per unit, so the badge comes out at about a third of the card's
    // width.
    QSize size = share >= 1 ? QSize(pictureWidth, int(cardSize.height() * pixelsPerUnit))
                            : QSize(int(pictureWidth * share), int(pictureWidth * share));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    Platform::SpritePtr sprite = Platform::Sprite::FromImage(image, pixelsPerUnit);
    made.insert(id, sprite);
    return sprite;
}

} // namespace

QString EmptyMark(const SolStack& pile) {
    if (pile.Count() > 0) return {};
    if (const SolitaireEngine::Talon* stock = _stock(pile)) {
        if (_dealtPiles(*stock) != 1) return {};
        // A maxRedeals of -1 sets no limit.
        bool redeal = stock->maxRedeals == -1 || stock->reshuffleCount < stock->maxRedeals;
        return redeal ? QStringLiteral("\u21bb") : QStringLiteral("\u2715");
    }
    const SolitaireEngine::Ruleset& rule = pile.buildRule;
    if (const auto* foundation = SolitaireEngine::PileAs<SolitaireEngine::Foundation>(&pile)) {
        if (rule.startAce) return QStringLiteral("A");
        if (rule.startKing) return QStringLiteral("K");
        if (rule.startBaseCard) return _rankText(foundation->baseRank);
        return {};
    }
    // A column that takes only a King when empty.
    if (rule.startKing && !rule.startAce && !rule.startAny) return QStringLiteral("K");
    return {};
}

QString Badge(const SolStack& pile) {
    if (pile.Count() == 0) return {};
    if (SolitaireEngine::PileAs<SolitaireEngine::Reserve>(&pile))
        return QString::number(pile.Count());
    if (const SolitaireEngine::Talon* stock = _stock(pile)) {
        const int perDeal = stock->dealCount * _dealtPiles(*stock);
        if (_dealtPiles(*stock) <= 1 || perDeal <= 0) return {};
        // Rounds up, so a last short deal counts: 24 cards at 7 a deal give (24 + 6) / 7 = 4. The
        // line above has ruled out a division by zero.
        return QString::number((pile.Count() + perDeal - 1) / perDeal);
    }
    return {};
}

Platform::SpritePtr MarkPicture(const QString& text, QSizeF cardSize) {
    return _picture(
        QStringLiteral("mark:") + text, cardSize,
        [&text](QPainter& p, QRectF area) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(int(area.width() * 0.5));
            p.setFont(font);
            p.setPen(QColor(255, 255, 255, 120));
            p.drawText(area, Qt::AlignCenter, text);
        },
        1);
}

Platform::SpritePtr BadgePicture(const QString& text, QSizeF cardSize) {
    return _picture(
        QStringLiteral("badge:") + text, cardSize,
        [&text](QPainter& p, QRectF area) {
            p.setPen(QPen(QColor(255, 248, 231), area.width() * 0.06));
            p.setBrush(QColor(20, 40, 28, 230));
            // The ring is about 3.7 pixels wide on a 61 pixel badge, so an inset of 3 keeps its
            // outer half within the picture.
            p.drawEllipse(area.adjusted(3, 3, -3, -3));
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            // Two or more digits get a smaller font, 25 pixels against 30, to fit inside the ring.
            font.setPixelSize(int(area.height() * (text.size() > 1 ? 0.42 : 0.5)));
            p.setFont(font);
            p.setPen(QColor(255, 248, 231));
            p.drawText(area, Qt::AlignCenter, text);
        },
        0.34);
}

} // namespace Felt::PileMarks
