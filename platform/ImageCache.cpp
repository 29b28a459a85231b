#include "platform/ImageCache.h"

#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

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

// A picture read back is the file mapped, not a copy of it: its pixels are resident only while
// something reads them (a texture's upload, a tinted cut) and can be given back after.
struct Mapping {
    QFile file;
    uchar* bytes = nullptr;
    qint64 size = 0;
};

std::mutex& _mappingsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<Mapping*>& _mappings() {
    static std::vector<Mapping*> mappings;
    return mappings;
}

// Called by the last copy of the image, on whichever thread lets it go.
void _unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    {
        std::lock_guard<std::mutex> hold(_mappingsLock());
        auto& all = _mappings();
        all.erase(std::remove(all.begin(), all.end(), mapping), all.end());
    }
    mapping->file.unmap(mapping->bytes);
    delete mapping;
}

QImage _mapped(std::unique_ptr<Mapping> mapping, QSize size, QImage::Format format) {
    mapping->size = mapping->file.size();
    mapping->bytes = mapping->file.map(0, mapping->size);
    if (!mapping->bytes) return {};
    Mapping* kept = mapping.release();
    {
        std::lock_guard<std::mutex> hold(_mappingsLock());
        _mappings().push_back(kept);
    }
    // Read-only: whoever writes to the pixels gets a copy of their own.
    const uchar* pixels = kept->bytes + sizeof(Header);
    return QImage(pixels, size.width(), size.height(), qsizetype(size.width()) * 4, format, _unmap,
                  kept);
}

} // namespace

QString FilePath(const QString& name) {
    QString flat = name;
    flat.replace(QLatin1Char('/'), QLatin1Char('_'));
    return CacheFolder() + QStringLiteral("/pictures/") + flat + QStringLiteral(".pixels");
}

QImage Read(const QString& name, quint64 stamp, QSize size) {
    if (stamp == 0 || size.isEmpty()) return {};
    auto mapping = std::make_unique<Mapping>();
    QFile& file = mapping->file;
    file.setFileName(FilePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    Header found;
    if (file.read(reinterpret_cast<char*>(&found), sizeof found) != qint64(sizeof found)) return {};
    bool opaque = found.format == quint32(QImage::Format_RGB32);
    if (!opaque && found.format != quint32(QImage::Format_ARGB32_Premultiplied)) return {};
    QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // Both formats are four bytes a pixel, so rows need no padding.
    Header expected;
    expected.stamp = stamp;
    expected.width = quint32(size.width());
    expected.height = quint32(size.height());
    expected.bytesPerLine = expected.width * 4;
    expected.format = quint32(format);
    qint64 pixels = qint64(expected.bytesPerLine) * expected.height;
    if (file.size() != qint64(sizeof(Header)) + pixels ||
        std::memcmp(&found, &expected, sizeof found) != 0)
        return {};
    if (QImage image = _mapped(std::move(mapping), size, format); !image.isNull()) return image;
    // Where files cannot be mapped, a copy.
    QImage image(size, format);
    if (image.isNull() || image.bytesPerLine() != qsizetype(expected.bytesPerLine)) return {};
    QFile again(FilePath(name));
    if (!again.open(QIODevice::ReadOnly) || !again.seek(sizeof(Header)) ||
        again.read(reinterpret_cast<char*>(image.bits()), pixels) != pixels)
        return {};
    return image;
}

void ReleasePages() {
#if defined(Q_OS_UNIX) && defined(MADV_DONTNEED)
    std::lock_guard<std::mutex> hold(_mappingsLock());
    // Read-only file pages: dropping them loses nothing, the next read faults them back in.
    for (const Mapping* m : _mappings())
        madvise(m->bytes, size_t(m->size), MADV_DONTNEED);
#endif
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
    // A picture built into the program changes only with a new build, whose resource table
    // records each file's time and sizes: reading those leaves the picture's bytes, and the
    // program pages holding them, untouched.
    QResource resource(path);
    qint64 modified = resource.isValid() ? resource.lastModified().toMSecsSinceEpoch() : 0;
    if (modified > 0 && resource.size() > 0) {
        quint64 hash = 0xcbf29ce484222325ull;
        for (quint64 word :
             {quint64(modified), quint64(resource.size()), quint64(resource.uncompressedSize())})
            hash = (hash ^ word) * 0x100000001b3ull;
        return hash | 1;
    }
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
