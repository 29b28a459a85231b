#include "platform/ImageCache.h"

#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace Platform::ImageCache {

namespace {

// Opaque pictures stay opaque, so they are drawn without blending; all others are premultiplied.
QImage::Format _cachedFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 ? format : QImage::Format_ARGB32_Premultiplied;
}

// The layout changes its magic; files of another layout then read as a mismatch.
struct Header {
    char magic[8] = {'F', 'E', 'L', 'T', 'P', 'I', 'X', '1'};
    quint64 stamp = 0;
    quint32 width = 0;
    quint32 height = 0;
    quint32 bytesPerLine = 0;
    quint32 format = 0;
};
static_assert(sizeof(Header) == 32);

Header _header(quint64 stamp, const QImage& image) {
    Header h;
    h.stamp = stamp;
    h.width = quint32(image.width());
    h.height = quint32(image.height());
    h.bytesPerLine = quint32(image.bytesPerLine());
    h.format = quint32(image.format());
    return h;
}

// Older files (other window sizes, themes left) are dropped, so the folder stays a few tens of
// megabytes however often the window changes.
void _prune(const QString& folder) {
    QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.pixels")}, QDir::Files, QDir::Time);
    for (qsizetype i = keptFiles; i < files.size(); ++i)
        QFile::remove(files[i].absoluteFilePath());
}

} // namespace

QString FilePath(const QString& name) {
    QString flat = name;
    flat.replace(QLatin1Char('/'), QLatin1Char('_'));
    return CacheFolder() + QStringLiteral("/pictures/") + flat + QStringLiteral(".pixels");
}

QImage Read(const QString& name, quint64 stamp, QSize size) {
    if (stamp == 0 || size.isEmpty()) return {};
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    Header found;
    if (file.read(reinterpret_cast<char*>(&found), sizeof found) != qint64(sizeof found)) return {};
    bool opaque = found.format == quint32(QImage::Format_RGB32);
    if (!opaque && found.format != quint32(QImage::Format_ARGB32_Premultiplied)) return {};
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    Header expected = _header(stamp, image);
    if (file.size() != qint64(sizeof(Header)) + image.sizeInBytes() ||
        std::memcmp(&found, &expected, sizeof found) != 0)
        return {};
    if (file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) !=
        image.sizeInBytes())
        return {};
    return image;
}

bool Write(const QString& name, quint64 stamp, const QImage& source) {
    if (stamp == 0 || source.isNull()) return false;
    QImage image = source.convertToFormat(_cachedFormat(source.format()));
    QString path = FilePath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    Header h = _header(stamp, image);
    file.write(reinterpret_cast<const char*>(&h), sizeof h);
    file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    if (!file.commit()) return false;
    _prune(QFileInfo(path).absolutePath());
    return true;
}

quint64 Stamp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return 0;
    // FNV-1a over 8-byte words: the same in every process (Qt's own hashes are seeded per run)
    // and quick over a picture file.
    quint64 hash = 0xcbf29ce484222325ull ^ quint64(bytes.size());
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, bytes.constData() + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i)
        hash = (hash ^ quint8(bytes[i])) * 0x100000001b3ull;
    return hash | 1;
}

} // namespace Platform::ImageCache
