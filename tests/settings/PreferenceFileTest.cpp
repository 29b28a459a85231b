// The preference store against what a data folder may really hold: a lock file left by a crash,
// a named pipe, a link, garbage, read-only files and folders. Every case works on real files in
// the test's temporary folder; none can block, since the store never waits on a lock or opens
// anything but a regular file.

#include "Fixture.h"

#include "settings/PreferenceFile.h"
#include "settings/StatsComponent.h"

#include "platform/Scene.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

using namespace Felt;

namespace {

// Sets up awkward files in the test's temporary folder, opens a preference store on them and
// checks three things: the values it reads, the files it leaves behind and what it reports. The
// small helpers write and read raw bytes without going through the store, so the store's own
// reading is never used to judge its writing. The last cases leave damaged files aside and cover
// the text format by itself and the limits on the counters.
class PreferenceFileTest : public FrontendTest {
protected:
    void TearDown() override {
        // A folder left read-only would outlive the test.
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        FrontendTest::TearDown();
    }
    QString Path(const char* name = "case.ini") const { return dir.path() + "/" + name; }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Get(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives a marker, so that it is not mistaken for an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static bool IsRegularFile(const QString& path) {
        struct stat info {};
        // lstat looks at the path itself and does not follow a link, so a link to a regular file
        // does not pass.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
    }
    // Makes one change and waits for it to be written; whether the store could.
    static bool StoreWrites(PreferenceStore& store) {
        store.SetInt("sounds", 0);
        // The write has to be over before CanWrite is asked, or the answer would not yet cover
        // this change.
        store.WaitForWrites();
        return store.CanWrite();
    }
};

const QByteArray valid = "[int]\nsounds=0\nklondike.played=4\n\n[string]\ndefaultGame=\"a.txt\"\n";

} // namespace

TEST_F(PreferenceFileTest, AStaleLockFileIsNoLock) {
    for (const QByteArray& lock : {QByteArray(), QByteArray("12345\nfelt\nhost\n")}) {
        Put(Path() + ".lock", lock);
        Put(Path(), valid);
        {
            PreferenceStore store(Path());
            EXPECT_EQ(store.GetInt("klondike.played", 0), 4);
            EXPECT_TRUE(StoreWrites(store));
        }
        PreferenceStore reopened(Path());
        EXPECT_EQ(reopened.GetInt("sounds", 1), 0);
        EXPECT_EQ(reopened.GetString("defaultGame", ""), "a.txt");
    }
}

TEST_F(PreferenceFileTest, WhatIsNoRegularFileIsMovedAsideAndNeverWrittenThrough) {
    const QString outside = Path("outside.txt");
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"named pipe",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"link to a file",
         [&](const QString& p) {
             // The target holds a valid "sounds" value, so a store that followed the link would
             // have the key and fail the check below.
             Put(outside, valid);
             ASSERT_TRUE(QFile::link(outside, p));
         }},
        {"dangling link", [&](const QString& p) { ASSERT_TRUE(QFile::link(Path("none"), p)); }},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        c.make(path);
        log.clear();
        PreferenceStore store(path);
        EXPECT_FALSE(store.HasKey("sounds")) << "read through it";
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains("moved aside to " + path + ".broken")) << qPrintable(log[0]);
        EXPECT_TRUE(StoreWrites(store));
        EXPECT_TRUE(IsRegularFile(path));
        // QFileInfo::exists follows links and is false for a dangling one, hence the second
        // question.
        EXPECT_TRUE(QFileInfo::exists(path + ".broken") || QFileInfo(path + ".broken").isSymLink());
        EXPECT_TRUE(store.TakeWriteNotice().isEmpty());
    }
    // Asked after the store has written in place of the link: only the link itself may have been
    // moved, with its target left byte for byte.
    EXPECT_EQ(Get(outside), valid) << "the link's target was replaced";
}

TEST_F(PreferenceFileTest, AFileThatCannotBeParsedIsKeptAsBrokenAndTheStoreStartsAfresh) {
    QByteArray noise(1 << 20, '\0');
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(16);
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    // Besides plain noise: a line outside any form, a word where a number belongs, an unknown
    // escape, one byte more than the size limit, and bytes that are not UTF-8. The last has a good
    // "sounds" line before the bad bytes, yet nothing of it may be kept.
    const QByteArray cases[] = {
        noise,
        "hello world\n",
        "[int]\nsounds=on\n",
        "[string]\ndefaultGame=\"a\\q\"\n",
        QByteArray(PreferenceFile::maxBytes + 1, '\n'),
        "[int]\nsounds=1\n\xff\xfe\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        // Removed so that the copy compared below can only come from this round.
        QFile::remove(Path() + ".broken");
        Put(Path(), bytes);
        PreferenceStore store(Path());
        EXPECT_FALSE(store.HasKey("sounds"));
        EXPECT_EQ(Get(Path() + ".broken"), bytes);
        EXPECT_TRUE(StoreWrites(store));
        // The new file holds just the one change, without remains of the refused content.
        EXPECT_EQ(Get(Path()), "[int]\nsounds=0\n") << "garbage carried along";
    }
}

TEST_F(PreferenceFileTest, AReadOnlyFileOrFolderKeepsValuesInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        const char* chmodPath; // relative to the folder; "" is the folder itself
    };
    for (const Case& c : {Case{"read-only file", "case.ini"}, Case{"read-only folder", ""}}) {
        SCOPED_TRACE(c.name);
        Put(Path(), valid);
        const QString target = std::string(c.chmodPath).empty() ? dir.path() : Path(c.chmodPath);
        // 0500 takes away the owner's right to write but leaves reading, and for the folder also
        // entering, so the stored values can still be loaded.
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0500), 0);
        log.clear();
        {
            PreferenceStore store(Path());
            EXPECT_EQ(store.GetInt("klondike.played", 0), 4);
            EXPECT_FALSE(StoreWrites(store));
            EXPECT_EQ(store.GetInt("sounds", 1), 0) << "the change lasts until the app closes";
            QString notice = store.TakeWriteNotice();
            EXPECT_TRUE(notice.contains("cannot be saved")) << qPrintable(notice);
            // Taking the notice clears it, so a second call has nothing to give.
            EXPECT_TRUE(store.TakeWriteNotice().isEmpty()) << "said twice";
        }
        EXPECT_EQ(log.size(), 1) << qPrintable(log.join('\n'));
        // Write permission comes back before the next round, whose Put must replace the file.
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0700), 0);
        EXPECT_EQ(Get(Path()), valid);
    }
}

TEST_F(PreferenceFileTest, ValuesRoundTripWhateverTheirText) {
    PreferenceFile::Values values;
    // The smallest int is written as a difference because 2147483648 does not fit an int literal.
    // The key "a b=c" contains the format's own separator, so keys need escaping as well as
    // values.
    values.ints = {{"sounds", 1}, {"klondike.played", -2147483647 - 1}, {"a b=c", 7}};
    // Quotes, backslashes, line breaks, an empty text, outer spaces and non-ASCII letters are what
    // a careless writer or a trimming reader would lose.
    values.strings = {{"defaultGame", "freecell.txt"}, {"quote", "\"quoted\" \\ back"},
                      {"lines", "one\ntwo\r\tthree"},  {"blank", ""},
                      {"spaces", "  padded  "},        {"ünïcode key", "välue ♠"}};
    std::optional<PreferenceFile::Values> read =
        PreferenceFile::Parse(PreferenceFile::Serialize(values));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ints, values.ints);
    EXPECT_EQ(read->strings, values.strings);
    // The form an INI writer used before: bare strings, a general group that is not ours.
    read =
        PreferenceFile::Parse("[General]\nx=1\n[int]\nmusic=0\n[string]\ndefaultGame=golf.txt\n");
    ASSERT_TRUE(read);
    // The group "[General]" is accepted but its x is dropped; only the int and string groups
    // count.
    EXPECT_EQ(read->ints, (QHash<QString, int>{{"music", 0}}));
    EXPECT_EQ(read->strings, (QHash<QString, QString>{{"defaultGame", "golf.txt"}}));
}

TEST_F(PreferenceFileTest, CountersNeverReadBelowZeroAndWonNeverAbovePlayed) {
    // The component needs only a scene object here, not a window or a running screen.
    auto* stats = runtime.NewEmptyScene().CreateObject("stats")->AddComponent<StatsComponent>();
    struct Case {
        int played, won;
        int readPlayed, readWon;
    };
    // Played is raised to zero first and then caps won: 2 played and 7 won read as 2 and 2, while
    // -5 and 4 read as 0 and 0.
    for (Case c : {Case{-3, -1, 0, 0}, Case{2, 7, 2, 2}, Case{-5, 4, 0, 0}, Case{5, -2, 5, 0},
                   Case{4, 3, 4, 3}}) {
        Store().SetInt("golf.played", c.played);
        Store().SetInt("golf.won", c.won);
        EXPECT_EQ(stats->GetGamesPlayed("golf.txt"), c.readPlayed) << c.played << "/" << c.won;
        EXPECT_EQ(stats->GetGamesWon("golf.txt"), c.readWon) << c.played << "/" << c.won;
    }
    Store().SetInt("golf.played", -4);
    stats->IncrementGamesPlayed("golf.txt");
    // Counting goes on from the value as read, not as stored: -4 reads as 0 and becomes 1, not -3.
    EXPECT_EQ(stats->GetGamesPlayed("golf.txt"), 1);
}
