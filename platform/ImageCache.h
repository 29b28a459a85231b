#pragma once

#include <QImage>
#include <QString>

namespace Platform::ImageCache {

// Decoded pictures kept uncompressed in the cache folder, so a later start reads them in one go
// instead of inflating and scaling them again. `name` names the picture and its size ("/" is
// allowed); `stamp` identifies the source it was decoded from. Anything that does not match
// exactly (another stamp or size, a short, long or damaged file) reads as a null image. A
// picture comes back opaque (RGB32) when it was written so, else premultiplied ARGB32. The image
// reads its pixels from the file, mapped read-only for as long as any copy of it lives: a file
// rewritten in place shows through (Write never does that, it replaces the file).
QImage Read(const QString& name, quint64 stamp, QSize size);
// Gives back the memory of the mapped pixels read so far (a sheet's once its texture is uploaded);
// they are read from the file again when next needed.
void ReleasePages();
// Written whole under a temporary name and renamed, so a reader never sees half a file. Failing
// to write only costs the next start a decode. Only the most recently written files are kept:
// enough for the pictures of every screen at one window size and theme, and those of the theme
// or size before.
bool Write(const QString& name, quint64 stamp, const QImage& image);
constexpr int keptFiles = 16;
QString FilePath(const QString& name);
// What identifies a source file's content: for a resource built into the program, its recorded
// time and sizes; for other files, their bytes' hash and length; 0 when it cannot be read.
quint64 Stamp(const QString& file);

} // namespace Platform::ImageCache
