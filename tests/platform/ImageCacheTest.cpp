/*
 * Checks the disk cache for decoded pictures, both through the resource loader and by direct reads
 * and writes. The fixture points the data folder at a temporary directory, so each test starts
 * with an empty cache and may damage its files. Most tests load once to create a file, change that
 * file, and load again to learn whether the pixels came from it or from a new decode. A cache file
 * holds a 32-byte header followed by the raw pixel rows.
 */
#include "Fixture.h"

#include "platform/ImageCache.h"
#include "platform/Resources.h"
#include "platform/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace Platform;

namespace {

const QString sheet = QStringLiteral("cardsets/cardset2");

// A data folder of its own, so the cache goes beside it and never to the player's.
class SheetCache : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedCacheDir = qgetenv("FELT_CACHE_DIR");
        // Cleared before the data folder is set, so that the cache folder follows that folder; the
        // first test checks the resulting path.
        qunsetenv("FELT_CACHE_DIR");
        SetDataFolder(dir.path());
    }
    void TearDown() override {
        SetDataFolder({});
        // An unset variable reads as empty and so stays unset.
        if (!savedCacheDir.isEmpty()) qputenv("FELT_CACHE_DIR", savedCacheDir);
    }

    // The first pixel row of the sheet loaded at half size; the sprites are let go, so the next
    // load decodes or reads the cache again.
    QImage LoadHalf() {
        auto sprites = Resources::LoadSprites(sheet, 0.5);
        if (sprites.empty()) return {};
        // The copy owns its pixels, so the result does not depend on the memory behind the
        // sprites, which are released on return.
        return sprites[0]->image.copy();
    }
    // Gives an empty list while the folder does not exist. QDir sorts by name, which the test of
    // the kept files relies on when it compares with a sorted list.
    QStringList CachedFiles() const {
        return QDir(dir.path() + "/cache/pictures").entryList(QDir::Files);
    }
    // A missing or unreadable file gives an empty array, the same as an empty file.
    QByteArray ReadFile(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    QByteArray savedCacheDir;
};

TEST_F(SheetCache, ASheetDecodedSmallerIsKeptBesideTheDataFolderAndReadBackFromIt) {
    EXPECT_EQ(CacheFolder(), dir.path() + "/cache");
    QImage decoded = LoadHalf();
    ASSERT_FALSE(decoded.isNull());
    // The name carries the decoded size. The sheet has 8 columns and 7 rows of 180 x 252 cells, so
    // half size is 8 * 90 = 720 by 7 * 126 = 882.
    ASSERT_EQ(CachedFiles(), QStringList{"cardsets_cardset2-720x882.pixels"});
    QString path = dir.path() + "/cache/pictures/" + CachedFiles()[0];
    QByteArray good = ReadFile(path);
    EXPECT_EQ(good.size(), 32 + decoded.sizeInBytes());

    EXPECT_EQ(LoadHalf(), decoded);
    // The pixels come from the file, not from another decode.
    QByteArray marked = good;
    // Byte 32 is the first one behind the header. The header stays valid, so the file is accepted
    // and the changed pixel shows where the picture came from.
    marked[32] = char(0x11);
    marked[33] = char(0x22);
    WriteFile(path, marked);
    EXPECT_NE(LoadHalf().pixel(0, 0), decoded.pixel(0, 0));

    // Whole sheets are decoded as they are, without a file.
    QFile::remove(path);
    EXPECT_EQ(Resources::LoadSprites(sheet).size(), 55u);
    EXPECT_TRUE(CachedFiles().isEmpty());
}

TEST_F(SheetCache, APictureIsReadBackFromTheCacheAndAnOpaqueOneStaysOpaque) {
    struct Case {
        const char* path;
        // Null where the exact name is not checked.
        const char* file;
        bool opaque;
    };
    const Case cases[] = {
        {"cardsets/bg0", "cardsets_bg0-960x640.pixels", true},
        {"sprites/placeholder", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Files of earlier cases stay in the folder, so the new one is found as the difference
        // between two listings.
        QStringList before = CachedFiles();
        // A copy: the picture read back shows the file, which is rewritten in place below.
        QImage decoded = Resources::LoadSprite(c.path)->image.copy();
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(!decoded.hasAlphaChannel(), c.opaque);
        QStringList added = CachedFiles();
        for (const QString& f : before)
            added.removeAll(f);
        ASSERT_EQ(added.size(), 1);
        if (c.file) {
            EXPECT_EQ(added[0], c.file);
        }
        QString path = dir.path() + "/cache/pictures/" + added[0];
        QByteArray marked = ReadFile(path);
        marked[32] = char(0x11);
        WriteFile(path, marked);
        QImage again = Resources::LoadSprite(c.path)->image;
        // The format has to survive the round trip as well, or an opaque picture would come back
        // with an alpha channel.
        EXPECT_EQ(again.format(), decoded.format());
        EXPECT_EQ(again.size(), decoded.size());
        EXPECT_NE(again.pixel(0, 0), decoded.pixel(0, 0)) << "read from the file";
    }
}

TEST_F(SheetCache, ADamagedOrForeignFileIsIgnoredAndReplaced) {
    QImage decoded = LoadHalf();
    ASSERT_EQ(CachedFiles().size(), 1);
    QString path = dir.path() + "/cache/pictures/" + CachedFiles()[0];
    const QByteArray good = ReadFile(path);
    ASSERT_GT(good.size(), 64);

    // Header fields: magic 0-7, source stamp 8-15, width, height, row length, format.
    auto flip = [](int at) {
        // Flipping the lowest bit always changes the byte, and the array is passed by value, so
        // `good` stays intact for the next damage. Each offset used below falls in a different
        // header field: 7 is the last byte of the magic, 8 the first of the stamp, 16 lies in the
        // width, 24 in the row length and 28 in the format.
        return [at](QByteArray b) {
            b[at] = char(b[at] ^ 0x01);
            return b;
        };
    };
    struct Damage {
        const char* what;
        std::function<QByteArray(QByteArray)> apply;
    };
    const Damage damages[] = {
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"header only", [](QByteArray b) { return b.left(32); }},
        {"one byte short", [](QByteArray b) { return b.chopped(1); }},
        {"one byte long", [](QByteArray b) { return b + '\0'; }},
        {"another layout", flip(7)},
        {"another source", flip(8)},
        {"another width", flip(16)},
        {"another row length", flip(24)},
        {"another format", flip(28)},
        {"garbage", [](QByteArray b) { return QByteArray(b.size(), '\xff'); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        QByteArray bad = d.apply(good);
        // Guards the case itself: a damage that changed nothing would let the checks below pass
        // without testing anything.
        ASSERT_NE(bad, good);
        WriteFile(path, bad);
        EXPECT_EQ(LoadHalf(), decoded);
        // The load must also have written the file anew, byte for byte as it was before the
        // damage.
        EXPECT_EQ(ReadFile(path), good);
    }
}

TEST_F(SheetCache, ACacheThatCannotBeWrittenOnlyCostsTheDecode) {
    // A plain file where the folder should be.
    WriteFile(dir.path() + "/cache", "not a folder");
    QImage first = LoadHalf();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(LoadHalf(), first);
    EXPECT_EQ(ImageCache::Read("anything", 1, QSize(4, 4)), QImage());
    EXPECT_FALSE(ImageCache::Write("anything", 1, first));
}

TEST_F(SheetCache, APictureReadBackSurvivesItsMemoryBeingGivenBackAndIsNeverWrittenThrough) {
    QImage written(64, 48, QImage::Format_ARGB32_Premultiplied);
    // The products stay within a byte (63 * 4 = 252, 47 * 5 = 235) and red and green together
    // differ for each pixel, so a shifted or swapped row cannot compare equal. Full alpha keeps
    // premultiplying from changing the colours.
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            written.setPixel(x, y, qRgba(x * 4, y * 5, (x + y) % 256, 255));
    ASSERT_TRUE(ImageCache::Write("p", 3, written));
    QImage read = ImageCache::Read("p", 3, written.size());
    ASSERT_EQ(read, written);
    ImageCache::ReleasePages();
    EXPECT_EQ(read, written);
    // Painting on a picture read back, even its only copy, leaves the file as it was.
    QImage painted = ImageCache::Read("p", 3, written.size());
    // Both ways of changing pixels are tried, one pixel and the whole picture. Each must work on
    // private memory, since `read` and a fresh read are compared with the original afterwards.
    painted.setPixel(1, 1, qRgba(0, 0, 0, 0));
    painted.fill(Qt::blue);
    EXPECT_EQ(read, written);
    EXPECT_EQ(ImageCache::Read("p", 3, written.size()), written);
    // Letting every copy go while another is held, and then that one too.
    QImage other = ImageCache::Read("p", 3, written.size());
    read = QImage();
    ImageCache::ReleasePages();
    EXPECT_EQ(other, written);
}

TEST_F(SheetCache, OnlyTheMostRecentlyWrittenPicturesAreKept) {
    QImage small(8, 4, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::red);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList names = {"a", "b", "c", "d"};
    // Fills the list up to exactly the number of files the cache keeps, so that one more write has
    // to push one out. The zero padding keeps the names in order.
    for (int i = int(names.size()); i < ImageCache::keptFiles; ++i)
        names << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(ImageCache::Write(names[i], 7, small));
        QFile f(ImageCache::FilePath(names[i]));
        // ReadWrite opens the file without truncating it, so the picture survives the change of
        // its time.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Oldest first, whatever the clock's resolution.
        f.setFileTime(now.addSecs(i - 10), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(ImageCache::Write("e", 7, small));
    QStringList kept = names.mid(1) << "e";
    for (QString& name : kept)
        name += ".pixels";
    kept.sort();
    EXPECT_EQ(CachedFiles(), kept);
    EXPECT_EQ(ImageCache::Read("e", 7, small.size()), small);
    EXPECT_TRUE(ImageCache::Read("a", 7, small.size()).isNull());
}

} // namespace
