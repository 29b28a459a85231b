/*
 * Drives the app-list panel against the local server and checks the entries, files, log lines and
 * requests that result. A panel asks for the list on its first frame, builds entries in batches
 * from the reply, stores the list and fetches icons; later panels can build from the store. Frames
 * and retry waits follow the simulated clock, while replies arrive only as the event loop turns.
 * The promotion state in Context() outlives a scene, so tests that make a second panel set it by
 * hand. StorageHandler is also tested alone, with unreadable files and a failed write.
 */
#include "PromotionFixture.h"

#include "promotion/StorageHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>

#include <csignal>
#include <sys/resource.h>

using namespace Felt;

TEST_F(PromotionTest, TwelveAppsAreBuiltFiveAFrameWithoutTheGameItselfAndNumberedInOrder) {
    server.SetBody("/list", Records(13, 4));
    MoreGames* panel = Panel();
    // The first five entries are built with the reply itself, before another frame runs, so the
    // count starts at 5. Twelve of the 13 records remain, giving 5, 5 and 2.
    Answered(panel);
    EXPECT_EQ(server.Hits("/list"), 1);
    EXPECT_EQ(server.LastQuery("/list"), "id=L1&name=org.felt.patience&rf=7");
    std::vector<int> perFrame{int(Entries().size())};
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        perFrame.push_back(int(Entries().size()));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{5, 10, 12, 12}));
    EXPECT_EQ(panel->isLoaded, 7);
    EXPECT_TRUE(Context().promotion.listFetched);
    std::vector<Felt::AppData*> entries = Entries();
    // Numbers count entries built, not records read: the record at index 4 is skipped, so number 4
    // goes to Game5 and no number is left out.
    for (size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(entries[n]->id, int(n));
        EXPECT_NE(entries[n]->packageName, OwnPackage());
    }
    EXPECT_EQ(entries[4]->appname, "Game5 Deluxe") << "the own record is passed over";
    // The whole list is kept, the own record included, as the cache the later panels read.
    std::optional<QJsonArray> cached = StorageHandler(DataDir()).LoadData("App_Data7");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 13);
}

TEST_F(PromotionTest, WithoutAnEndpointNothingIsAskedFor) {
    MoreGames* panel = Panel();
    panel->endpoint.clear();
    Frames(100);
    EXPECT_FALSE(panel->isRequested);
    EXPECT_EQ(server.Hits("/list"), 0);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PromotionTest, AFailedRequestIsSentAgainAfterAWaitThatDoublesUpToFiveMinutes) {
    server.SetBody("/list", "busy", 503);
    MoreGames* panel = Panel();
    Answered(panel);
    EXPECT_FALSE(panel->isRequested) << "the next step may ask again";
    EXPECT_TRUE(log.filter("Error: ").size() == 1);
    // Each failure doubles the wait: 256 would become 512 and is held at 300. The second 300 shows
    // that it stays there.
    for (double delay : {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300}) {
        int asked = server.Hits("/list");
        EXPECT_EQ(Context().promotion.retryDelay, delay);
        // Stops 0.1 s short of the retry, then goes 0.1 s past it. The event loop turns in between
        // so that a request sent too early can reach the count.
        clock.StepSeconds(delay - 0.1);
        QCoreApplication::processEvents();
        ASSERT_EQ(server.Hits("/list"), asked) << "too early after a wait of " << delay;
        clock.StepSeconds(0.2);
        ASSERT_TRUE(WaitFor([&] { return server.Hits("/list") == asked + 1; }))
            << delay << " " << server.Hits("/list") << " at " << runtime.GetTime().time
            << " retry at " << Context().promotion.retryAt;
        ASSERT_TRUE(WaitFor([&] { return !panel->isRequested; }));
    }
    server.SetBody("/list", Records(2));
    clock.StepSeconds(301);
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible; }));
    EXPECT_EQ(Context().promotion.retryDelay, 0) << "a success starts the waits afresh";
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(PromotionTest, HostileRepliesBuildNothingAndWriteNothingOutsideTheDataFolder) {
    using Kind = LocalServer::Route::Kind;
    QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    struct Case {
        const char* name;
        LocalServer::Route route;
    };
    std::vector<Case> cases = {
        {"a 50 MB body", {Kind::Huge, 200, {}, {}}},
        {"a reply that never ends", {Kind::Endless, 200, {}, {}}},
        {"invalid UTF-8",
         {Kind::Body, 200, "{\"records\":[{\"App Name\":\"\xff\xfe\xc3(\"}]}", {}}},
        {"records not an array", {Kind::Body, 200, "{\"records\":{\"App Name\":\"x\"}}", {}}},
        {"records of numbers", {Kind::Body, 200, "{\"records\":[1,2,3]}", {}}},
        {"deep nesting", {Kind::Body, 200, "{\"records\":" + deep + "}", {}}},
        {"an array, not an object", {Kind::Body, 200, "[{\"App Name\":\"x\"}]", {}}},
        {"not JSON at all", {Kind::Body, 200, "<html>hello</html>", {}}},
        {"an empty body", {Kind::Body, 200, "", {}}},
        {"a redirect to plain http", {Kind::Redirect, 302, {}, "http://promo.example/list"}},
        {"a redirect to a file", {Kind::Redirect, 302, {}, "file:///etc/passwd"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.NewEmptyScene();
        // State and log outlive the scene. A wait left from the case before would hold back the
        // request, and an old "Error: " line would end Answered too soon.
        Context().promotion = {};
        log.clear();
        server.Set("/list", c.route);
        MoreGames* panel = Panel();
        Answered(panel);
        Frames(3);
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(panel->isLoaded, 0);
        EXPECT_FALSE(log.filter("Error: ").isEmpty());
        EXPECT_EQ(FilesOutsideData(), QStringList());
    }
}

TEST_F(PromotionTest, HostileNamesStayInTheDataFolderAndHostilePackagesOpenNothing) {
    QJsonArray records;
    QString icon = server.Url("/icon.png").toString();
    for (auto [name, package] :
         std::vector<std::pair<const char*, const char*>>{{"../../x", "x&id=evil"},
                                                          {"..", "javascript:alert(1)"},
                                                          {"", "com.example.empty"},
                                                          {"/etc/passwd game", "../../x"},
                                                          {"Good Game", "com.example.good"}})
        records.append(QJsonObject{{"App Name", name}, {"Package Name", package}, {"Image", icon}});
    server.SetBody("/list", QJsonDocument(QJsonObject{{"records", records}}).toJson());
    MoreGames* panel = Panel();
    Answered(panel);
    ASSERT_EQ(Entries().size(), 5u);
    ASSERT_TRUE(WaitFor([&] {
        return server.Hits("/icon.png") == 5 && Entries()[4]->iconSprite != "";
    })) << server.Hits("/icon.png")
        << qPrintable(log.join(" | "));
    QCoreApplication::processEvents();
    EXPECT_EQ(FilesOutsideData(), QStringList());
    QStringList icons = QDir(DataDir()).entryList({"*.png"}, QDir::Files, QDir::Name);
    // The file takes the first word of the name without its dots and slashes: "/etc/passwd game"
    // becomes etcpasswd and "../../x" becomes x. The names ".." and "" leave nothing, so they get
    // no file although their icons are fetched.
    EXPECT_EQ(icons, (QStringList{"Good.png", "etcpasswd.png", "x.png"}));
    for (AppData* entry : Entries())
        entry->OnClick();
    // Whether a link opens depends on the package alone: the entry without a name opens, while a
    // package with an ampersand, a colon or slashes opens nothing.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://store.example/details?id=com.example.empty"),
                                   QUrl("https://store.example/details?id=com.example.good")}));
}

TEST_F(PromotionTest, ACachedListIsBuiltInOneFrameWithoutARequest) {
    QJsonArray records = QJsonDocument::fromJson(Records(12, 0)).object()["records"].toArray();
    QDir().mkpath(DataDir());
    StorageHandler(DataDir()).SaveData(records, "App_Data7");
    MoreGames* panel = Panel();
    // Set to the panel's refId, this makes it build from the stored list instead of asking the
    // server.
    panel->isLoaded = 7;
    Frames(1);
    EXPECT_EQ(Entries().size(), 11u);
    EXPECT_EQ(Entries().back()->id, 10);
    EXPECT_FALSE(Context().promotion.startLoading) << "one cached build per start";
    Frames(50);
    EXPECT_EQ(server.Hits("/list"), 0);
    EXPECT_EQ(Entries().size(), 11u);
}

TEST_F(PromotionTest, AnUnreadableCacheIsDeletedAndGivesNone) {
    StorageHandler storage(DataDir());
    QDir().mkpath(DataDir());
    // No JSON, an object where an array belongs, an array cut short, and over a megabyte of
    // blanks: each has to be reported once and removed, so that it is not read again.
    const QByteArray contents[] = {"not json", "{\"records\":[]}", "[1,2",
                                   QByteArray(1100000, ' ')};
    for (const QByteArray& content : contents) {
        QFile file(storage.PathOf("App_Data7"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        log.clear();
        EXPECT_FALSE(storage.LoadData("App_Data7")) << content.left(20).constData();
        EXPECT_FALSE(QFile::exists(storage.PathOf("App_Data7")));
        EXPECT_EQ(log.filter("Excption : ").size(), 1);
    }
    EXPECT_FALSE(storage.LoadData("App_Data7")) << "no file";
    EXPECT_TRUE(log.filter("Excption : ").size() == 1) << "a missing file is no failure";
}

TEST_F(PromotionTest, ASaveThatCannotFinishLeavesThePreviousList) {
    StorageHandler storage(DataDir());
    QDir().mkpath(DataDir());
    storage.SaveData(QJsonArray{"old"}, "App_Data7");
    QJsonArray big;
    for (int i = 0; i < 5000; ++i)
        big.append(QStringLiteral("entry %1").arg(i));
    // Writes past 4 KB fail as on a full disk.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error the handler can deal with.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, since without privileges a lowered hard limit could not be
    // raised again.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    storage.SaveData(big, "App_Data7");
    // Put back before the signal handler is, and before further files are written, because both
    // settings hold for the whole process.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(log.filter("Excption : ").size(), 1);
    EXPECT_EQ(storage.LoadData("App_Data7"), QJsonArray{"old"});
    // One file in the folder: the failed save leaves no partial file beside the old list.
    EXPECT_EQ(QDir(DataDir()).entryList(QDir::Files), QStringList{"App_Data7.bin"});
}

TEST_F(PromotionTest, AnIconIsDownloadedOnceAndShownFromItsFileAfterwards) {
    server.SetBody("/list", Records(1));
    MoreGames* first = Panel();
    Answered(first);
    ASSERT_EQ(Entries().size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return !Entries()[0]->iconSprite.isEmpty(); }));
    QString file = DataDir() + "/Game0.png";
    EXPECT_EQ(Entries()[0]->iconSprite, file);
    EXPECT_TRUE(QImage(file).size() == QSize(16, 16));

    // A later menu: the stored list and the stored icon.
    runtime.NewEmptyScene();
    // A cached build uses this flag up, and it outlives the scene; set again, it lets the next
    // panel build from the store as after a start.
    Context().promotion.startLoading = true;
    MoreGames* later = Panel();
    later->isLoaded = 7;
    Frames(1);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0]->iconSprite, file) << "shown at once";
    // The condition never holds, so this is a full 100 ms in which a stray request could still
    // reach the server and be counted.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(server.Hits("/icon.png"), 1);
    EXPECT_EQ(server.Hits("/list"), 1);

    // A damaged icon file is fetched again.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    QFile::remove(file + ".keep");
    runtime.NewEmptyScene();
    Context().promotion.startLoading = true;
    log.clear();
    Panel()->isLoaded = 7;
    Frames(1);
    EXPECT_EQ(log.filter("Exceprion: ").size(), 1);
    EXPECT_TRUE(WaitFor([&] { return server.Hits("/icon.png") == 2; }));
}

TEST_F(PromotionTest, OversizedOrBrokenIconsAreRefusedAndTheEntryStays) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // Small in bytes but 2000 pixels wide, so it is the measure of the picture, not of the
    // download, that gets it refused.
    QImage(2000, 10, QImage::Format_RGB32).save(&png, "PNG");
    server.SetBody("/icon.png", png.data());
    server.SetBody("/list", Records(1));
    MoreGames* panel = Panel();
    Answered(panel);
    ASSERT_TRUE(WaitFor([&] { return server.Hits("/icon.png") == 1; }));
    // The request is counted before its reply is judged, so the log line has to be waited for too.
    WaitFor([&] { return !log.filter("Exceprion: ").isEmpty(); });
    EXPECT_EQ(log.filter("Exceprion: ").size(), 1);
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(Entries()[0]->iconSprite.isEmpty());
    EXPECT_TRUE(QDir(DataDir()).entryList({"*.png"}).isEmpty());
}

TEST_F(PromotionTest, TheSpinnerShowsOnlyWhileTheListIsAskedFor) {
    server.SetBody("/list", "busy", 503);
    QQuickItem spinner;
    MoreGames* panel = Panel();
    panel->spinner = &spinner;
    EXPECT_TRUE(spinner.isVisible()) << "as the scene has it";
    Frames(1);
    EXPECT_TRUE(spinner.isVisible()) << "hidden at the start, shown with the request";
    ASSERT_TRUE(WaitFor([&] { return !panel->isRequested; }));
    EXPECT_FALSE(spinner.isVisible());
    server.SetBody("/list", Records(2));
    // 1.1 s passes the first wait of 1 s, so the second request goes out and the spinner returns
    // with it.
    clock.StepSeconds(1.1);
    EXPECT_TRUE(spinner.isVisible());
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible; }));
    EXPECT_FALSE(spinner.isVisible());
}
