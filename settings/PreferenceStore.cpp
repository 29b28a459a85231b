#include "settings/PreferenceStore.h"

#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace Felt {

namespace {
std::unique_ptr<PreferenceStore>& _shared() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore::PreferenceStore(const QString& file) : settings(file, QSettings::IniFormat) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    for (const QString& k : settings.allKeys()) {
        if (k.startsWith(QLatin1String("int/"))) {
            bool ok = false;
            int v = settings.value(k).toInt(&ok);
            if (ok) ints.insert(k.mid(4), v);
        } else if (k.startsWith(QLatin1String("string/"))) {
            strings.insert(k.mid(7), settings.value(k).toString());
        }
    }
}

PreferenceStore::~PreferenceStore() {
    settings.sync();
}

int PreferenceStore::GetInt(const QString& key, int defaultValue) const {
    return ints.value(key, defaultValue);
}

void PreferenceStore::SetInt(const QString& key, int value) {
    if (strings.remove(key)) settings.remove(_stringKey(key));
    ints.insert(key, value);
    settings.setValue(_intKey(key), value);
}

QString PreferenceStore::GetString(const QString& key, const QString& defaultValue) const {
    return strings.value(key, defaultValue);
}

void PreferenceStore::SetString(const QString& key, const QString& value) {
    if (ints.remove(key)) settings.remove(_intKey(key));
    strings.insert(key, value);
    settings.setValue(_stringKey(key), value);
}

bool PreferenceStore::HasKey(const QString& key) const {
    return ints.contains(key) || strings.contains(key);
}

void PreferenceStore::DeleteKey(const QString& key) {
    ints.remove(key);
    strings.remove(key);
    settings.remove(_intKey(key));
    settings.remove(_stringKey(key));
}

void PreferenceStore::Flush() {
    settings.sync();
}

QString PreferenceStore::DefaultFile() {
    return Platform::DataFolder() + QStringLiteral("/preferences.ini");
}

PreferenceStore& PreferenceStore::Shared() {
    if (!_shared()) _shared() = std::make_unique<PreferenceStore>(DefaultFile());
    return *_shared();
}

void PreferenceStore::SetShared(std::unique_ptr<PreferenceStore> store) {
    _shared() = std::move(store);
}

} // namespace Felt
