#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace Felt::PreferenceFile {

// Integers and strings in separate groups, so that a value keeps its type across restarts.
struct Values {
    QHash<QString, int> ints;
    QHash<QString, QString> strings;
};

// A preferences file is a few kilobytes; anything near this size is not one.
constexpr qsizetype maxBytes = 1 << 20;

struct Loaded {
    enum class Result { Read, Missing, NotRegular, Unparsable, Unreadable };
    Result result = Result::Missing;
    Values values;
    // Why the file could not be used, for the log.
    QString detail;
};

// Reads `path` without following a link, opening a pipe or a device, or reading more than
// maxBytes.
Loaded Read(const QString& path);

// The text form, keys sorted; Parse reads it back, and also the files an INI writer left with the
// same two groups.
QByteArray Serialize(const Values& values);
std::optional<Values> Parse(const QByteArray& bytes);

// Writes `bytes` to a new file in the same folder and renames it over `path`: a link there is
// replaced, never written through, and a crash leaves the old file or the new one, never a part.
// Empty on success, else why it failed.
QString Write(const QString& path, const QByteArray& bytes);

// Empty when `path` may be written, else why not: a folder or an existing file that the player
// cannot write, or whose owner has taken away their own write permission.
QString WriteRefusal(const QString& path);

// Renames `path` to the first free name of path + ".broken", ".broken.1" ... ".broken.9"; the new
// name, or empty when nothing could be moved.
QString MoveAside(const QString& path);

} // namespace Felt::PreferenceFile
