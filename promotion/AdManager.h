#pragma once

#include "platform/Advertising.h"
#include "platform/Component.h"

#include <QString>

#include <memory>

namespace Felt {

// Banner and interstitial of a scene through the advertising SDK. Both are requested when the
// scene starts; a closed interstitial is replaced by a fresh one at once. Nothing here reaches
// play: an interstitial shows only while the runtime says play is at rest.
class AdManager : public Platform::Component {
public:
    // The identifiers at the advertising SDK; presets of the scene.
    QString andrAppId;
    QString andrBannerId;
    QString andrInterstId;
    std::shared_ptr<Platform::BannerView> bannerView;
    std::shared_ptr<Platform::InterstitialAd> interstitial;

    void Start() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAd();
    void HandleOnAdClosed();

private:
    void _requestBanner();
    void _requestInterstitial();
    Platform::AdvertisingSdk& _sdk() const;
};

} // namespace Felt
