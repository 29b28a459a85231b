#pragma once

#include "platform/Color.h"
#include "platform/Sprite.h"

#include <QQuickImageProvider>
#include <QUrl>

namespace Platform {

// Serves sprites of the resources to the widgets, whole pictures and sheet cells alike, tinted
// by a multiplying colour: "image://sprites/<rrggbbaa>/<sprite name>". Widgets then show the same
// pictures the sprite renderer draws.
class SpriteImageProvider : public QQuickImageProvider {
public:
    SpriteImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static constexpr const char* providerId = "sprites";
    static QUrl Url(const Sprite& sprite, Color tint = Color::White());
    // The picture of a sprite by name ("cardsets/cardset3_12" is cell 12 of that sheet).
    static QImage Picture(const QString& name, Color tint);
};

} // namespace Platform
