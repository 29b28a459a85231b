#include "Fixture.h"

#include "platform/Services.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

using namespace Platform;

TEST(Services, TheBaseDoesNothingButGivesTheIdentifierAndAWritableDataDirectory) {
    Services services;
    services.OpenUrl(QUrl("https://example.org"));
    services.KeepAwake(true);
    services.Quit();
    EXPECT_EQ(services.PackageId(), "org.felt.patience");
    QString dir = services.DataDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(QFileInfo(dir).isDir());
    QFile probe(dir + "/probe");
    EXPECT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.remove();
}

namespace {

// Stands in for the desktop's browser and file manager: records what it was asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(Services, TheDesktopOpensWebLinksOnlyAndKeepsAwakeWithoutASession) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    UrlCatcher catcher;
    const char* schemes[] = {"https", "http", "file", "mailto", "ftp", "felt"};
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.org/app", true},
                 {"http://example.org", true},
                 {"file:///bin/sh", false}, // a link from downloaded data starts no program
                 {"mailto:someone@example.org", false},
                 {"ftp://example.org/file", false},
                 {"felt://store", false}};
    DesktopServices services;
    for (const Case& c : cases) {
        catcher.opened.clear();
        services.OpenUrl(QUrl(c.url));
        EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.url;
    }
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    // Without a session bus there is no screen saver to ask; the calls must simply return.
    services.KeepAwake(true);
    services.KeepAwake(true);
    services.KeepAwake(false);
}

#include "ServicesTest.moc"
