/*
 * Keeps preferences in memory and saves them from a background thread. Each change turns all
 * values into one pending text, which the writer thread takes and passes to PreferenceFile::Write.
 * The mutex guards only that text, the writer's flags and its reported problem; the maps and the
 * writable flag are used without it, so calls on a store belong on one thread. A failed write
 * waits in writeProblem until a later call collects it and turns saving off.
 */
#include "settings/PreferenceStore.h"

#include "platform/Log.h"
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

PreferenceStore::PreferenceStore(const QString& f) : file(f) {
    // The folder has to exist before _load checks whether it can be written.
    QDir().mkpath(QFileInfo(file).absolutePath());
    _load();
    // Started last, so _load can set up the store before a second thread exists.
    writer = std::thread([this] { _writerLoop(); });
}

PreferenceStore::~PreferenceStore() {
    {
        std::lock_guard guard(lock);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        stopping = true;
    }
    wake.notify_all();
    writer.join();
}

void PreferenceStore::_load() {
    using Result = PreferenceFile::Loaded::Result;
    PreferenceFile::Loaded loaded = PreferenceFile::Read(file);
    switch (loaded.result) {
    case Result::Read:
        values = std::move(loaded.values);
        break;
    case Result::Missing:
        break;
    case Result::NotRegular:
    case Result::Unparsable: {
        QString aside = PreferenceFile::MoveAside(file);
        Platform::Log(QStringLiteral("preferences: %1 is %2; %3, starting from the defaults")
                          .arg(file, loaded.detail,
                               aside.isEmpty() ? QStringLiteral("it cannot be moved aside")
                                               : QStringLiteral("moved aside to ") + aside));
        // What cannot be moved away must not be replaced either.
        if (aside.isEmpty()) _cannotWrite(QStringLiteral("%1 is %2").arg(file, loaded.detail));
        break;
    }
    case Result::Unreadable:
        Platform::Log(QStringLiteral("preferences: cannot read %1: %2; starting from the defaults")
                          .arg(file, loaded.detail));
        // Writing would replace the player's values, which are only unreadable, with defaults.
        _cannotWrite(QStringLiteral("%1 cannot be read").arg(file));
        break;
    }
    // A reason is already recorded, so the permission check is needed only while writing still
    // looks possible.
    if (!writable) return;
    if (QString refusal = PreferenceFile::WriteRefusal(file); !refusal.isEmpty())
        _cannotWrite(refusal);
}

int PreferenceStore::GetInt(const QString& key, int defaultValue) const {
    // A key stored as a string counts as absent here and gives the default.
    return values.ints.value(key, defaultValue);
}

void PreferenceStore::SetInt(const QString& key, int value) {
    // Removing the other type first keeps a key in one map only, so it cannot be written to both
    // groups.
    values.strings.remove(key);
    values.ints.insert(key, value);
    _changed();
}

QString PreferenceStore::GetString(const QString& key, const QString& defaultValue) const {
    return values.strings.value(key, defaultValue);
}

void PreferenceStore::SetString(const QString& key, const QString& value) {
    values.ints.remove(key);
    values.strings.insert(key, value);
    _changed();
}

bool PreferenceStore::HasKey(const QString& key) const {
    return values.ints.contains(key) || values.strings.contains(key);
}

void PreferenceStore::DeleteKey(const QString& key) {
    // Both maps are asked, though a key lives in one at most.
    bool removedInt = values.ints.remove(key);
    bool removedString = values.strings.remove(key);
    // Deleting an absent key causes no write.
    if (removedInt || removedString) _changed();
}

void PreferenceStore::Flush() {
    // Each change has already gone to the writer, so only a reported failure is left to pick up.
    _collectWriteProblem();
}

void PreferenceStore::_changed() {
    _collectWriteProblem();
    if (!writable) return;
    // The text of a few kilobytes is made here, so the writer never reads the values.
    QByteArray text = PreferenceFile::Serialize(values);
    {
        std::lock_guard guard(lock);
        // Replaces a text the writer has not taken yet. Nothing is lost, as each text holds all
        // values; three quick changes may end in a single write.
        pending = std::move(text);
    }
    wake.notify_all();
}

void PreferenceStore::WaitForWrites() {
    std::unique_lock guard(lock);
    // Both tests are needed: pending is emptied when the writer takes the text, before the file is
    // written, and writing covers the time until it is.
    wake.wait(guard, [this] { return !pending && !writing; });
    // _collectWriteProblem takes the same non-recursive mutex, so holding it here would deadlock.
    guard.unlock();
    _collectWriteProblem();
}

bool PreferenceStore::CanWrite() {
    _collectWriteProblem();
    return writable;
}

QString PreferenceStore::TakeWriteNotice() {
    _collectWriteProblem();
    if (writable || noticeTaken) return {};
    noticeTaken = true;
    return notice;
}

void PreferenceStore::_collectWriteProblem() {
    QString problem;
    {
        std::lock_guard guard(lock);
        // Taking the problem out leaves the field empty, so each one is handled once, and the
        // logging happens after the lock is released.
        problem.swap(writeProblem);
    }
    if (!problem.isEmpty()) _cannotWrite(problem);
}

void PreferenceStore::_cannotWrite(const QString& reason) {
    // The first reason stands; later ones neither log nor change the notice.
    if (!writable) return;
    writable = false;
    Platform::Log(QStringLiteral("preferences: cannot write %1: %2").arg(file, reason));
    notice = QStringLiteral("Settings and statistics cannot be saved (%1). Play goes on; changes "
                            "last until the app closes.")
                 .arg(reason);
}

void PreferenceStore::_writerLoop() {
    std::unique_lock guard(lock);
    while (true) {
        wake.wait(guard, [this] { return pending || stopping; });
        // Leaves only when no text is waiting, so a change made just before closing is still
        // written.
        if (!pending) return;
        QByteArray text = std::move(*pending);
        // Moving the text out leaves the optional engaged, so without the reset the loop would
        // take an emptied text next.
        pending.reset();
        writing = true;
        // The lock is released during the slow disk work, so _changed can hand over a newer text
        // meanwhile.
        guard.unlock();
        QString problem = PreferenceFile::Write(file, text);
        guard.lock();
        writing = false;
        // Only the first problem matters: the store stops handing over texts once it knows.
        if (!problem.isEmpty() && writeProblem.isEmpty()) writeProblem = problem;
        // WaitForWrites sleeps on the same condition variable and needs to hear that writing has
        // ended.
        wake.notify_all();
    }
}

QString PreferenceStore::DefaultFile() {
    return Platform::DataFolder() + QStringLiteral("/preferences.ini");
}

PreferenceStore& PreferenceStore::Shared() {
    if (!_shared()) _shared() = std::make_unique<PreferenceStore>(DefaultFile());
    return *_shared();
}

void PreferenceStore::SetShared(std::unique_ptr<PreferenceStore> store) {
    // Destroys the previous store, which waits for its last write; references taken from Shared
    // before this no longer hold.
    _shared() = std::move(store);
}

} // namespace Felt
