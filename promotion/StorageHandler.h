#pragma once

#include <QJsonArray>
#include <QString>

#include <optional>

namespace Felt {

// JSON arrays in files of the app's private data folder: `fileName` + ".bin". A file is replaced
// whole (written beside and renamed), so a crash while writing leaves the previous list.
class StorageHandler {
public:
    explicit StorageHandler(QString dataDir) : dir(std::move(dataDir)) {}

    // A cache larger than this is not ours: it is deleted like any unreadable one.
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    // Failures are logged ("Excption : " and the reason), never thrown.
    void SaveData(const QJsonArray& objectToSave, const QString& fileName) const;
    // None when the file is missing; an unreadable file is logged and deleted.
    std::optional<QJsonArray> LoadData(const QString& fileName) const;
    QString PathOf(const QString& fileName) const;

    // Replaces the file at `path` with `bytes` or leaves it as it was. A short write (a full disk,
    // a size limit) is no error to the file API, so the written count is checked.
    static bool WriteWhole(const QString& path, const QByteArray& bytes, QString& failure);

private:
    QString dir;
};

} // namespace Felt
