#pragma once

#include "platform/Advertising.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Platform {

// Services of the device. This base does nothing, so tests and machines without the service run
// silently; the desktop build installs DesktopServices.
class Services {
public:
    virtual ~Services() = default;
    virtual void OpenUrl(const QUrl&) {}
    virtual void Quit() {}
    virtual void KeepAwake(bool) {}
    // The app's package identifier, from the build settings.
    virtual QString PackageId() const;
    // A private, writable directory for the app's files; created on first use.
    virtual QString DataDir() const;

    // The advertising services; providers that show nothing until others are installed.
    AdvertisingSdk& AdSdk() { return *adSdk; }
    UtilityAdService& UtilityAds() { return *utilityAds; }
    void SetAdProviders(std::unique_ptr<AdvertisingSdk> sdk,
                        std::unique_ptr<UtilityAdService> utility);

private:
    std::unique_ptr<AdvertisingSdk> adSdk = std::make_unique<AdvertisingSdk>();
    std::unique_ptr<UtilityAdService> utilityAds = std::make_unique<UtilityAdService>();
};

// The folder that holds the player's preferences, saved games and downloads. FELT_DATA_DIR or
// SetDataFolder (felt --data-dir) moves it, so screenshots, tests and benchmarks can run on a
// throwaway folder and never touch the player's own.
QString DataFolder();
void SetDataFolder(const QString& folder);
// Where pictures decoded once are kept for the next start: FELT_CACHE_DIR, else "cache" in a data
// folder that was moved (so tests and screenshots leave the player's own alone), else the
// platform's cache location. Everything in it can be thrown away.
QString CacheFolder();

class DesktopServices : public Services {
public:
    ~DesktopServices() override;
    void OpenUrl(const QUrl& url) override;
    void Quit() override;
    // Asks the desktop's screen saver (freedesktop D-Bus interface) to wait; without a session
    // bus nothing happens.
    void KeepAwake(bool on) override;

private:
    uint inhibitCookie = 0;
};

} // namespace Platform
