#include "platform/Resources.h"

#include "platform/ImageCache.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextStream>

#include <map>

namespace Platform::Resources {

namespace {

QString _find(const QString& path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        QString file = Root() + path + QLatin1String(ext);
        if (QFile::exists(file)) return file;
    }
    return {};
}

QString _imageFile(const QString& path) {
    return _find(path, {".png", ".jpg"});
}

struct Cutting {
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int count = 0;
};

Cutting _readCutting(const QString& path) {
    Cutting cut;
    QFile file(Root() + path + QStringLiteral(".sheet"));
    if (!file.open(QIODevice::ReadOnly)) return cut;
    QTextStream in(&file);
    QString keyword;
    in >> keyword;
    if (keyword == QLatin1String("grid"))
        in >> cut.cellWidth >> cut.cellHeight >> cut.columns >> cut.count;
    if (cut.cellWidth <= 0 || cut.cellHeight <= 0 || cut.columns <= 0 || cut.count < 0) return {};
    return cut;
}

QSize _scaledSize(QSize size, double scale) {
    if (!(scale > 0 && scale < 1)) return size;
    return QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
}

// Our pictures are named by what they hold. Left to guess, a reader loads every image format
// plugin (and the SVG library) to ask each one before it tries its own PNG decoder.
void _byName(QImageReader& reader, const QString& file) {
    reader.setFileName(file);
    reader.setFormat(QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QSize _sizeOf(const QString& file) {
    QImageReader reader;
    _byName(reader, file);
    return reader.size();
}

QImage _decode(const QString& file, double scale) {
    QImageReader reader;
    _byName(reader, file);
    if (scale > 0 && scale < 1) reader.setScaledSize(_scaledSize(reader.size(), scale));
    QImage image = reader.read();
    if (image.isNull()) return image;
    // A picture without an alpha channel stays opaque: every backend then draws it without
    // blending, and the view can leave out whatever it covers.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Read back from the image cache when it holds the picture at `size`, else decoded and kept there.
QImage _decodeCached(const QString& path, const QString& file, QSize size, double scale) {
    QString name = path + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    quint64 stamp = ImageCache::Stamp(file);
    QImage image = ImageCache::Read(name, stamp, size);
    if (!image.isNull()) return image;
    image = _decode(file, scale);
    if (image.isNull() || image.size() != size || !ImageCache::Write(name, stamp, image))
        return image;
    // The file just written stands in for the decoded pixels, which are freed.
    QImage mapped = ImageCache::Read(name, stamp, size);
    return mapped.isNull() ? image : mapped;
}

// A sheet decoded smaller is kept in the image cache: inflating and scaling it is most of what a
// table's first frame costs, reading it back is one file read.
QImage _decodeSheet(const QString& path, const QString& file, QSize original, double scale) {
    if (!(scale > 0 && scale < 1)) return _decode(file, scale);
    return _decodeCached(path, file, _scaledSize(original, scale), scale);
}

// So are single pictures (the backgrounds, the placeholder, the menu's fan): inflating one the
// size of a window takes several milliseconds of every start.
QImage _decodePicture(const QString& path, const QString& file) {
    QSize size = _sizeOf(file);
    return size.isEmpty() ? _decode(file, 1) : _decodeCached(path, file, size, 1);
}

// Sheets in use are shared; once nobody holds them they are freed and decoded again on demand.
std::map<std::pair<QString, double>, std::weak_ptr<const Sprite>>& _spriteCache() {
    static std::map<std::pair<QString, double>, std::weak_ptr<const Sprite>> cache;
    return cache;
}

} // namespace

QString Root() {
    return QStringLiteral(":/felt/");
}

bool Exists(const QString& path) {
    return !_find(path, {"", ".txt", ".png", ".jpg", ".wav"}).isEmpty();
}

bool ImageExists(const QString& path) {
    return !_imageFile(path).isEmpty();
}

SheetShape ReadSheetShape(const QString& path) {
    QString file = _imageFile(path);
    QImageReader reader;
    _byName(reader, file);
    if (file.isEmpty() || !reader.canRead()) return {};
    Cutting cut = _readCutting(path);
    if (cut.count == 0) return {1, reader.size()};
    return {cut.count, QSize(cut.cellWidth, cut.cellHeight)};
}

QString LoadText(const QString& path) {
    QString file = _find(path, {".txt", ""});
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

std::shared_ptr<const Sprite> LoadSprite(const QString& path) {
    auto key = std::make_pair(path, 1.0);
    if (auto cached = _spriteCache()[key].lock()) return cached;
    QString file = _imageFile(path);
    if (file.isEmpty()) return nullptr;
    QImage image = _decodePicture(path, file);
    if (image.isNull()) return nullptr;
    auto sprite = Sprite::FromImage(image);
    sprite->name = path;
    _spriteCache()[key] = sprite;
    return sprite;
}

namespace {

// The sprites of one decoded sheet live together: each handed-out sprite shares ownership of the
// whole set, so the sheet stays decoded while any of its sprites is in use and is freed after.
using SheetPtr = std::shared_ptr<std::vector<Sprite>>;

std::map<std::pair<QString, double>, std::weak_ptr<std::vector<Sprite>>>& _sheetCache() {
    static std::map<std::pair<QString, double>, std::weak_ptr<std::vector<Sprite>>> cache;
    return cache;
}

SheetPtr _cutSheet(const QString& path, double scale) {
    QString file = _imageFile(path);
    if (file.isEmpty()) return nullptr;
    QSize original = _sizeOf(file);
    QImage image = _decodeSheet(path, file, original, scale);
    if (image.isNull()) return nullptr;
    Cutting cut = _readCutting(path);
    double k = (scale > 0 && scale < 1) ? double(image.height()) / original.height() : 1;
    auto sheet = std::make_shared<std::vector<Sprite>>();
    if (cut.count == 0) {
        sheet->push_back(*Sprite::FromImage(image, k));
        sheet->back().name = path;
        return sheet;
    }
    sheet->resize(size_t(cut.count));
    for (int i = 0; i < cut.count; ++i) {
        Sprite& sprite = (*sheet)[size_t(i)];
        sprite.image = image;
        QRectF cell((i % cut.columns) * cut.cellWidth * k, (i / cut.columns) * cut.cellHeight * k,
                    cut.cellWidth * k, cut.cellHeight * k);
        sprite.rect = cell.toRect().intersected(image.rect());
        sprite.pixelsPerUnit = k;
        sprite.name = path + QLatin1Char('_') + QString::number(i);
    }
    return sheet;
}

} // namespace

std::vector<SpritePtr> LoadSprites(const QString& path, double scale) {
    auto key = std::make_pair(path, scale > 0 && scale < 1 ? scale : 1.0);
    SheetPtr sheet = _sheetCache()[key].lock();
    if (!sheet) {
        sheet = _cutSheet(path, scale);
        if (!sheet) return {};
        _sheetCache()[key] = sheet;
    }
    std::vector<SpritePtr> sprites;
    sprites.reserve(sheet->size());
    for (const Sprite& sprite : *sheet)
        sprites.push_back(SpritePtr(sheet, &sprite));
    return sprites;
}

AudioClipPtr LoadAudio(const QString& path) {
    QString file = _find(path, {".wav"});
    if (file.isEmpty()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->url = QUrl(QStringLiteral("qrc") + file);
    return clip;
}

} // namespace Platform::Resources
