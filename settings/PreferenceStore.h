#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace Felt {

// The persistent key/value store of settings and statistics. Reads are served from memory (the
// music follower reads every frame); writes go to QSettings, which replaces its file atomically
// when it syncs, so a crash or a full disk loses at most values not yet flushed, never the file.
class PreferenceStore {
public:
    explicit PreferenceStore(const QString& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const QString& key, int defaultValue) const;
    void SetInt(const QString& key, int value);
    QString GetString(const QString& key, const QString& defaultValue) const;
    void SetString(const QString& key, const QString& value);
    bool HasKey(const QString& key) const;
    void DeleteKey(const QString& key);
    // Makes everything written so far permanent.
    void Flush();
    QString FileName() const { return settings.fileName(); }

    // The store every screen uses; by default the app's file in its data directory.
    static PreferenceStore& Shared();
    static void SetShared(std::unique_ptr<PreferenceStore> store);
    static QString DefaultFile();

private:
    // Integers and strings live in separate groups, so a value keeps its type across restarts;
    // a key holds one of the two at a time.
    static QString _intKey(const QString& key) { return QStringLiteral("int/") + key; }
    static QString _stringKey(const QString& key) { return QStringLiteral("string/") + key; }

    QSettings settings;
    QHash<QString, int> ints;
    QHash<QString, QString> strings;
};

} // namespace Felt
