/*
 * Requests a banner and an interstitial when the scene starts and tears both down with it. Banners
 * are replaced, not reused: showing one destroys the old view and requests another. HideBanner
 * keeps the pointer, so Destroy can be called again on the same view. A closed interstitial leads
 * through its callback to HandleOnAdClosed, which requests the next.
 */
#include "promotion/AdManager.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace Felt {

using namespace Platform;

AdvertisingSdk& AdManager::_sdk() const {
    return GetRuntime().GetServices().AdSdk();
}

void AdManager::Start() {
    _sdk().Initialize(andrAppId);
    _requestBanner();
    _requestInterstitial();
}

// The scene's ads leave with it, so the next scene's banner is the only one.
void AdManager::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) {
        // Cleared before Destroy, so a close reported during the teardown cannot request a new ad
        // through this component, which the callback holds as a bare pointer.
        interstitial->onAdClosed = nullptr;
        interstitial->Destroy();
    }
}

void AdManager::_requestBanner() {
    Log(QStringLiteral("Requesting banner"));
    // A banner shown before the scene's set-up would otherwise stay beside the new one.
    if (bannerView) bannerView->Destroy();
    bannerView = _sdk().CreateBanner(andrBannerId, standardBannerSize, AdPosition::TopRight);
    bannerView->LoadAd(AdRequest{});
}

void AdManager::ShowBanner() {
    Log(QStringLiteral("Show banner"));
    if (bannerView) {
        Log(QStringLiteral("bannerview exist"));
        bannerView->Destroy();
    } else {
        Log(QStringLiteral("Requesting new bannerview"));
    }
    _requestBanner();
}

void AdManager::HideBanner() {
    if (bannerView) bannerView->Destroy();
}

void AdManager::_requestInterstitial() {
    interstitial = _sdk().CreateInterstitial(andrInterstId);
    interstitial->onAdClosed = [this] { HandleOnAdClosed(); };
    interstitial->LoadAd(AdRequest{});
}

void AdManager::ShowInterstitialAd() {
    // Outside these conditions the call does nothing and is not remembered; a loaded ad stays for
    // a later call.
    if (interstitial && interstitial->IsLoaded() && GetRuntime().PlayIsAtRest())
        interstitial->Show();
}

void AdManager::HandleOnAdClosed() {
    Log(QStringLiteral("HandleAdClosed event received"));
    if (interstitial) interstitial->Destroy();
    _requestInterstitial();
}

} // namespace Felt
