#include "Fixture.h"

#include "platform/Services.h"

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

TEST(Services, KeepingAwakeWithoutADesktopSessionDoesNothing) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    DesktopServices services;
    services.KeepAwake(true);
    services.KeepAwake(true);
    services.KeepAwake(false);
    services.OpenUrl(QUrl("file:///bin/sh")); // refused: only web links open
}
