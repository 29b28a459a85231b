#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {

// The two advertising services the game talks to: an advertising SDK with banner and
// interstitial handles, and the advertising service of a mobile utility package. This build
// carries two providers of each: the default base classes, which show nothing, and the house
// provider (HouseAds.h), which draws placeholders. A real SDK plugs in by subclassing (see
// platform/README.md). Ads never decide anything about play: callers show an interstitial only
// while Runtime::PlayIsAtRest().

enum class AdPosition { TopRight };

// The standard banner, in device-independent pixels.
inline constexpr QSize standardBannerSize{320, 50};

// Ad requests carry nothing: targeting is the service's own matter.
struct AdRequest {};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest&) {}
    // Takes the banner off the screen for good; the handle stays valid and inert.
    virtual void Destroy() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }

private:
    bool destroyed = false;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest&) {}
    virtual bool IsLoaded() const { return false; }
    virtual void Show() {}
    virtual void Destroy() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }
    // Called on the GUI thread after the player has closed the ad; the handle may be dropped
    // from inside the call.
    std::function<void()> onAdClosed;

private:
    bool destroyed = false;
};

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(const QString& appId) { (void)appId; }
    virtual std::shared_ptr<BannerView> CreateBanner(const QString& adUnit, QSize size,
                                                     AdPosition position);
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const QString& adUnit);
};

class UtilityAdService {
public:
    virtual ~UtilityAdService() = default;
    virtual bool IsInitialized() const { return initialized; }
    virtual void Initialize() { initialized = true; }
    virtual void ShowBanner(AdPosition position, QSize size) {
        (void)position;
        (void)size;
    }
    virtual void HideBanner() {}
    // The banner standing on the screen now, empty when none does; screens keep it clear.
    virtual QSize BannerShown() const { return {}; }
    virtual bool IsInterstitialReady() const { return false; }
    virtual void ShowInterstitial() {}

private:
    bool initialized = false;
};

} // namespace Platform
