#pragma once

#include "settings/PreferenceFile.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Felt {

// The persistent key/value store of settings and statistics. Reads are served from memory (the
// music follower reads every frame). Every change hands the whole file's text to a writer thread,
// so that no write ever waits on the frame loop's thread; the writer replaces the file by
// renaming a new one over it, so a crash or a full disk loses at most the last change, never the
// file, and a link there is replaced rather than written through.
//
// Opening never blocks and never trusts the file: anything but a regular file is moved aside, a
// file that cannot be parsed is kept beside it as ".broken" and the store starts from the
// defaults. When the store cannot write (a read-only file or folder), it keeps every value in
// memory, logs why once and offers the player one notice.
class PreferenceStore {
public:
    explicit PreferenceStore(const QString& file);
    // Hands the last values to the writer and waits for it: the app is closing.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const QString& key, int defaultValue) const;
    void SetInt(const QString& key, int value);
    QString GetString(const QString& key, const QString& defaultValue) const;
    void SetString(const QString& key, const QString& value);
    bool HasKey(const QString& key) const;
    void DeleteKey(const QString& key);
    // Makes everything written so far permanent as soon as the writer thread can: it returns at
    // once.
    void Flush();
    QString FileName() const { return file; }

    // Waits until the writer has written everything handed to it (for tests and for closing).
    void WaitForWrites();
    // False once the store found it cannot write its file.
    bool CanWrite();
    // The sentence for the player the first time the store cannot write; empty every other time.
    QString TakeWriteNotice();

    // The store every screen uses; by default the app's file in its data directory.
    static PreferenceStore& Shared();
    static void SetShared(std::unique_ptr<PreferenceStore> store);
    static QString DefaultFile();

private:
    void _load();
    void _changed();
    // Reads the writer's outcome on this thread, so the log and the notice never leave it.
    void _collectWriteProblem();
    void _cannotWrite(const QString& reason);
    void _writerLoop();

    QString file;
    PreferenceFile::Values values;
    bool writable = true;
    bool noticeTaken = false;
    QString notice;

    // Shared with the writer thread, under `lock`.
    std::mutex lock;
    std::condition_variable wake;
    std::optional<QByteArray> pending;
    bool writing = false;
    bool stopping = false;
    QString writeProblem;
    std::thread writer;
};

} // namespace Felt
