/*
 * Decides where the app keeps its files, holds the replaceable advertising providers and carries
 * out desktop requests such as opening links and holding off the screen saver. DataFolder and
 * CacheFolder share one process-wide override, so SetDataFolder should run before code that asks
 * for a path. KeepAwake remembers a granted request in inhibitCookie, which a later call or the
 * destructor gives back.
 */
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#ifndef FELT_PACKAGE_ID
// A build that sets this must define it with its quotes, since QStringLiteral needs a string
// literal.
#define FELT_PACKAGE_ID "org.felt.patience"
#endif

namespace Platform {

QString Services::PackageId() const {
    return QStringLiteral(FELT_PACKAGE_ID);
}

namespace {
QString& _dataFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString DataFolder() {
    if (!_dataFolderOverride().isEmpty()) return _dataFolderOverride();
    QString fromEnvironment = qEnvironmentVariable("FELT_DATA_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void SetDataFolder(const QString& folder) {
    _dataFolderOverride() = folder;
}

// FELT_CACHE_DIR wins even over SetDataFolder, the reverse of the order in DataFolder.
QString CacheFolder() {
    QString fromEnvironment = qEnvironmentVariable("FELT_CACHE_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    if (!_dataFolderOverride().isEmpty() || !qEnvironmentVariableIsEmpty("FELT_DATA_DIR"))
        return DataFolder() + QStringLiteral("/cache");
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString Services::DataDir() const {
    QString dir = DataFolder();
    QDir().mkpath(dir);
    return dir;
}

// A null argument installs the base provider, so AdSdk and UtilityAds have an object to return.
// The previous provider is destroyed here, and references taken from it earlier end with it.
void Services::SetAdProviders(std::unique_ptr<AdvertisingSdk> sdk,
                              std::unique_ptr<UtilityAdService> utility) {
    adSdk = sdk ? std::move(sdk) : std::make_unique<AdvertisingSdk>();
    utilityAds = utility ? std::move(utility) : std::make_unique<UtilityAdService>();
}

std::shared_ptr<BannerView> AdvertisingSdk::CreateBanner(const QString&, QSize, AdPosition) {
    return std::make_shared<BannerView>();
}

std::shared_ptr<InterstitialAd> AdvertisingSdk::CreateInterstitial(const QString&) {
    return std::make_shared<InterstitialAd>();
}

void DesktopServices::OpenUrl(const QUrl& url) {
    // Only web links: a link from downloaded data must not start local programs.
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

void DesktopServices::Quit() {
    QCoreApplication::quit();
}

namespace {
QDBusMessage _screenSaverCall(const char* method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QLatin1String(method));
}
} // namespace

void DesktopServices::KeepAwake(bool on) {
    // Cookie 0 stands for no request held, so repeated calls with the same value end here and
    // requests do not pile up.
    if (on == (inhibitCookie != 0)) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    if (on) {
        QDBusMessage call = _screenSaverCall("Inhibit");
        call << QCoreApplication::applicationName() << QStringLiteral("a game is on the table");
        // Waits at most 500 ms, because the cookie in the reply is needed to release the request.
        // After an error the cookie stays 0 and the next KeepAwake(true) tries again.
        QDBusReply<uint> reply = bus.call(call, QDBus::Block, 500);
        if (reply.isValid()) inhibitCookie = reply.value();
    } else {
        QDBusMessage call = _screenSaverCall("UnInhibit");
        call << inhibitCookie;
        bus.call(call, QDBus::NoBlock);
        inhibitCookie = 0;
    }
}

DesktopServices::~DesktopServices() {
    KeepAwake(false);
}

} // namespace Platform
