/*
 * Turns preference values into INI-like text and back, and moves that text to and from disk with
 * POSIX calls. Read checks what kind of file is at the path, loads a bounded number of bytes and
 * hands them to Parse; Serialize makes the text that Write puts on disk. Failures come back as
 * values, either a Result with a detail or a non-empty string, and nothing is logged here. No
 * state is kept between calls.
 */
#include "settings/PreferenceFile.h"

#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Felt::PreferenceFile {

namespace {

QString _errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray _native(const QString& path) {
    return QFile::encodeName(path);
}

bool _isSafeKeyByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Works on UTF-8 bytes, so "a b" becomes "a%20b" and a newline "%0a", padded to two digits.
// Escaping '=', '[', ';' and '#' keeps a key from looking like a separator, a header or a comment
// to Parse.
QByteArray _encodeKey(const QString& key) {
    QByteArray out;
    for (char c : key.toUtf8()) {
        if (_isSafeKeyByte(c))
            out += c;
        else
            out +=
                '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    }
    return out;
}

// The quotes keep leading and trailing spaces through the trimming in Parse, and the escaped line
// breaks keep each value on one line.
QByteArray _encodeString(const QString& value) {
    QByteArray out = "\"";
    for (char c : value.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// A value as written: quoted with backslash escapes, or bare.
std::optional<QString> _decodeString(QByteArray value) {
    // A lone quote both starts and ends with a quote, so the length test keeps it from being taken
    // for a pair.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash with nothing after it makes the value malformed, as does an unknown escape
        // below.
        if (++i >= value.size()) return std::nullopt;
        switch (value[i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
        case '"':
            out += value[i];
            break;
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(out);
}

// QHash has no fixed order; sorting gives equal values the same text each time.
template <class T> QList<QString> _sortedKeys(const QHash<QString, T>& values) {
    QList<QString> keys = values.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

Loaded Read(const QString& path) {
    Loaded loaded;
    const QByteArray native = _native(path);
    struct stat info {};
    // lstat describes a link itself rather than its target, so a link fails the regular-file test
    // below.
    if (::lstat(native.constData(), &info) != 0) {
        loaded.result = errno == ENOENT ? Loaded::Result::Missing : Loaded::Result::Unreadable;
        loaded.detail = _errorText(errno);
        return loaded;
    }
    // Opening a pipe waits for a writer and opening a device may act on it: look before opening.
    if (!S_ISREG(info.st_mode)) {
        loaded.result = Loaded::Result::NotRegular;
        loaded.detail = S_ISLNK(info.st_mode) ? QStringLiteral("a symbolic link")
                                              : QStringLiteral("not a regular file");
        return loaded;
    }
    // The file may be swapped between the look and the open; these flags and the second look
    // keep the swap harmless.
    int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the path has become a link since the lstat.
        loaded.result = errno == ELOOP ? Loaded::Result::NotRegular : Loaded::Result::Unreadable;
        loaded.detail = _errorText(errno);
        return loaded;
    }
    // fstat asks about the descriptor already open, so the answer holds for the file being read,
    // whatever the path names by now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        loaded.result = Loaded::Result::NotRegular;
        loaded.detail = QStringLiteral("not a regular file");
        return loaded;
    }
    QByteArray bytes;
    char buffer[16384];
    // The limit itself is allowed: after 64 full reads of 16384 bytes the size equals maxBytes,
    // and one more read tells the end of the file from a file that is too large. At most one
    // buffer beyond the limit is held.
    while (bytes.size() <= maxBytes) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int error = errno;
            ::close(fd);
            loaded.result = Loaded::Result::Unreadable;
            loaded.detail = _errorText(error);
            return loaded;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    std::optional<Values> values;
    // Oversized input is not parsed; values stays empty, and the branch below tells the two
    // failures apart by size.
    if (bytes.size() <= maxBytes) values = Parse(bytes);
    if (!values) {
        loaded.result = Loaded::Result::Unparsable;
        loaded.detail = bytes.size() > maxBytes ? QStringLiteral("too large")
                                                : QStringLiteral("not a preferences file");
        return loaded;
    }
    loaded.result = Loaded::Result::Read;
    loaded.values = std::move(*values);
    return loaded;
}

// An empty group is left out, header included, so empty values give an empty text, which Parse
// accepts. An int "fps" of 1 alone gives "[int]" and "fps=1", each ending in a newline.
QByteArray Serialize(const Values& values) {
    QByteArray out;
    if (!values.ints.isEmpty()) {
        out += "[int]\n";
        for (const QString& key : _sortedKeys(values.ints))
            out += _encodeKey(key) + '=' + QByteArray::number(values.ints.value(key)) + '\n';
    }
    if (!values.strings.isEmpty()) {
        if (!out.isEmpty()) out += '\n';
        out += "[string]\n";
        for (const QString& key : _sortedKeys(values.strings))
            out += _encodeKey(key) + '=' + _encodeString(values.strings.value(key)) + '\n';
    }
    return out;
}

std::optional<Values> Parse(const QByteArray& bytes) {
    if (bytes.contains('\0')) return std::nullopt;
    // The decoded text is thrown away; decoding runs only to set the error flag, since fromUtf8
    // would quietly replace bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    if (utf8.hasError()) return std::nullopt;
    enum class Group { None, Ints, Strings, Other };
    Group group = Group::None;
    Values values;
    for (QByteArray line : bytes.split('\n')) {
        // Trimming also drops the carriage return of files with CRLF line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            QByteArray name = line.mid(1, line.size() - 2).trimmed();
            group = name == "int" ? Group::Ints : name == "string" ? Group::Strings : Group::Other;
            continue;
        }
        // The first '=' is the separator: one inside a key is written as "%3d", while a value may
        // hold more of them.
        qsizetype equals = line.indexOf('=');
        // Covers a line without '=' (-1) and one with an empty key (0). Either rejects the whole
        // text, even in a group whose keys are ignored.
        if (equals <= 0) return std::nullopt;
        QString key =
            QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(equals).trimmed()));
        QByteArray value = line.mid(equals + 1).trimmed();
        if (group == Group::Ints) {
            bool ok = false;
            // A number outside the range of int, such as 3000000000, fails here and rejects the
            // whole text. When a key is repeated in a group, the last line wins.
            int number = value.toInt(&ok);
            if (!ok) return std::nullopt;
            values.ints.insert(key, number);
        } else if (group == Group::Strings) {
            std::optional<QString> text = _decodeString(value);
            if (!text) return std::nullopt;
            values.strings.insert(key, *text);
        }
        // Keys outside the two groups (a general group an INI writer may add) are not ours.
    }
    return values;
}

QString Write(const QString& path, const QByteArray& bytes) {
    if (QString refusal = WriteRefusal(path); !refusal.isEmpty()) return refusal;
    // mkstemp fills in the X characters in place, so this array then holds the real name for
    // rename and unlink. Sharing the folder keeps the rename within one file system.
    QByteArray temporary = _native(path) + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return _errorText(errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was accepted.
        ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        data += n;
        left -= n;
    }
    // The bytes must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, and the earliest error is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), _native(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return _errorText(error);
    }
    return {};
}

QString WriteRefusal(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    auto refused = [](const QByteArray& native, int access) {
        struct stat info {};
        // A path that cannot be examined is not refused here; Write then meets the real error
        // itself.
        if (::stat(native.constData(), &info) != 0) return false;
        // access grants root nearly everything whatever the mode bits say, so the owner's write
        // bit is tested as well: a folder with mode 0555 is refused even for root.
        return ::access(native.constData(), access) != 0 || (info.st_mode & S_IWUSR) == 0;
    };
    // Creating and renaming entries needs both write and search permission on the folder.
    if (refused(_native(folder), W_OK | X_OK))
        return QStringLiteral("the folder %1 is read-only").arg(folder);
    struct stat info {};
    // Renaming over a file needs no write permission on that file, so without this test a
    // read-only file would be replaced. A link is not judged by its target, as the rename replaces
    // the link.
    if (::lstat(_native(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        refused(_native(path), W_OK))
        return QStringLiteral("the file %1 is read-only").arg(path);
    return {};
}

QString MoveAside(const QString& path) {
    QString aside = path + QStringLiteral(".broken");
    for (int i = 1; i <= 9; ++i) {
        struct stat info {};
        // The search ends at the first name lstat cannot find: with ".broken" and ".broken.1"
        // taken, the file becomes ".broken.2". A dangling link counts as taken.
        if (::lstat(_native(aside).constData(), &info) != 0) break;
        aside = path + QStringLiteral(".broken.%1").arg(i);
    }
    if (::rename(_native(path).constData(), _native(aside).constData()) != 0) return {};
    return aside;
}

} // namespace Felt::PreferenceFile
