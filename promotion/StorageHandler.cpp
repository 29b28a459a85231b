/*
 * Keeps JSON arrays on disk, one file for each name. Saving hands compact JSON to WriteWhole,
 * which replaces the file or leaves the old one. Loading gathers the reason for a refusal in one
 * string, and a filled string means log, delete and return none.
 */
#include "promotion/StorageHandler.h"

#include "platform/Log.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace Felt {

namespace {
void _fail(const QString& why) {
    Platform::Log(QStringLiteral("Excption : ") + why);
}
} // namespace

QString StorageHandler::PathOf(const QString& fileName) const {
    return dir + QLatin1Char('/') + fileName + QStringLiteral(".bin");
}

// `failure` is filled only when the result is false.
bool StorageHandler::WriteWhole(const QString& path, const QByteArray& bytes, QString& failure) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        failure = QStringLiteral("could not write all of ") + path;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        failure = file.errorString();
        return false;
    }
    return true;
}

void StorageHandler::SaveData(const QJsonArray& objectToSave, const QString& fileName) const {
    QString failure;
    if (!WriteWhole(PathOf(fileName), QJsonDocument(objectToSave).toJson(QJsonDocument::Compact),
                    failure))
        _fail(failure);
}

std::optional<QJsonArray> StorageHandler::LoadData(const QString& fileName) const {
    QFile file(PathOf(fileName));
    // A missing file is an ordinary case, so it is not logged.
    if (!file.exists()) return std::nullopt;
    QString failure;
    QJsonDocument doc;
    if (file.size() > maxFileBytes) {
        failure = QStringLiteral("file too large: ") + file.fileName();
    } else if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
    } else {
        QJsonParseError error;
        // The read is capped as well, so a file that grows after the size check still yields at
        // most 1048576 bytes.
        doc = QJsonDocument::fromJson(file.read(maxFileBytes), &error);
        file.close();
        // Asked before the array check: a failed parse also gives no array, and the parser's
        // reason says more.
        if (error.error != QJsonParseError::NoError)
            failure = error.errorString();
        else if (!doc.isArray())
            failure = QStringLiteral("not a JSON array");
    }
    if (failure.isEmpty()) return doc.array();
    _fail(failure);
    // With the bad file gone, the next load takes the quiet path for a missing one.
    file.remove();
    return std::nullopt;
}

} // namespace Felt
