/*
 * Turns a sprite and a tint into an image URL and, when that URL is requested, back into a
 * picture. Url writes the tint as hex digits followed by the sprite's name; requestImage splits
 * the id again, and Picture looks the sprite up, cuts it from its sheet and paints the tint. Only
 * the name travels, so Resources must be able to load the sprite by it.
 */
#include "platform/SpriteImages.h"

#include "platform/Resources.h"

#include <QPainter>

namespace Platform {

namespace {

QString _hex(Color c) {
    QColor q = c.Clamped().ToQColor();
    return QString::asprintf("%02x%02x%02x%02x", q.red(), q.green(), q.blue(), q.alpha());
}

// The digits run red, green, blue, alpha: ff000080 gives red 255 and alpha 128. A malformed tint
// falls back to white, which leaves the picture untinted.
Color _fromHex(const QString& hex) {
    bool ok = false;
    uint v = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 8) return Color::White();
    return Color::FromQColor(
        QColor(int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)));
}

SpritePtr _sprite(const QString& name) {
    // A whole picture wins over a sheet cell, so its name may itself hold an underscore.
    if (SpritePtr whole = Resources::LoadSprite(name)) return whole;
    int cut = int(name.lastIndexOf(QLatin1Char('_')));
    if (cut < 0) return nullptr;
    bool ok = false;
    int index = name.mid(cut + 1).toInt(&ok);
    std::vector<SpritePtr> sheet = Resources::LoadSprites(name.left(cut));
    if (!ok || index < 0 || index >= int(sheet.size())) return nullptr;
    return sheet[size_t(index)];
}

} // namespace

QUrl SpriteImageProvider::Url(const Sprite& sprite, Color tint) {
    return QUrl(QStringLiteral("image://") + QLatin1String(providerId) + QLatin1Char('/') +
                _hex(tint) + QLatin1Char('/') + sprite.name);
}

QImage SpriteImageProvider::Picture(const QString& name, Color tint) {
    SpritePtr sprite = _sprite(name);
    if (!sprite) return {};
    QImage image = sprite->image.copy(sprite->rect);
    Color c = tint.Clamped();
    if (c == Color::White()) return image;
    // Multiplies every pixel by the tint, as the sprite renderer does.
    QImage tinted(image.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(c.ToQColor());
    QPainter p(&tinted);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.drawImage(0, 0, image);
    // Multiply leaves the tint showing where the picture is transparent; this pass cuts it back to
    // the picture's own shape.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, image);
    p.end();
    if (c.a < 1) {
        QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter f(&faded);
        f.setOpacity(c.a);
        f.drawImage(0, 0, tinted);
        return faded;
    }
    return tinted;
}

QImage SpriteImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // Only the first slash separates, as sprite names may contain slashes themselves.
    int slash = int(id.indexOf(QLatin1Char('/')));
    QImage image = slash < 0 ? QImage() : Picture(id.mid(slash + 1), _fromHex(id.left(slash)));
    if (size) *size = image.size();
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace Platform
