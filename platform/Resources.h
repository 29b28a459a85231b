#pragma once

#include "platform/Sprite.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace Platform {

struct AudioClip {
    QString path;
    QUrl url;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Resources compiled in with Qt's resource system, named by path without extension
// ("sprites/background", "games/klondike"). A missing resource gives an empty result.
namespace Resources {

QString Root();
bool Exists(const QString& path);
// A picture (".png" or ".jpg") at that path, found without decoding it.
bool ImageExists(const QString& path);
// What LoadSprites would cut from a sheet, read from its ".sheet" file and the picture's header
// without decoding the picture: how many sprites (0 without a picture) and the size of one in
// the picture's own pixels.
struct SheetShape {
    int cells = 0;
    QSize cell;
};
SheetShape ReadSheetShape(const QString& path);
inline int SheetCellCount(const QString& path) {
    return ReadSheetShape(path).cells;
}
// Null when missing.
QString LoadText(const QString& path);
std::shared_ptr<const Sprite> LoadSprite(const QString& path);
// The sprites of a sheet in sheet order. A sheet has a cutting file beside its image
// ("<path>.sheet": `grid <cell width> <cell height> <columns> <count>`); without one the whole
// image is one sprite. `scale` below 1 decodes the sheet smaller, keeping the world size, so a
// table can load its cards at the size it draws them.
std::vector<SpritePtr> LoadSprites(const QString& path, double scale = 1);
AudioClipPtr LoadAudio(const QString& path);

} // namespace Resources
} // namespace Platform
