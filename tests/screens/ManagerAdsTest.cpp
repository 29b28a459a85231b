#include "Fixture.h"

#include "platform/Advertising.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "screens/Manager.h"

using namespace Felt;
using namespace Platform;

namespace {

// The utility package's ad service, recording what it was asked.
class RecordingUtilityAds : public UtilityAdService {
public:
    int initialisations = 0;
    int banners = 0;
    int interstitials = 0;
    bool ready = false;
    QSize size;
    void Initialize() override {
        ++initialisations;
        UtilityAdService::Initialize();
    }
    void ShowBanner(AdPosition position, QSize s) override {
        EXPECT_EQ(position, AdPosition::TopRight);
        size = s;
        // Set rather than counted: banners means shown or not, and HideBanner puts it back to 0.
        banners = 1;
    }
    void HideBanner() override { banners = 0; }
    QSize BannerShown() const override { return banners ? size : QSize(); }
    bool IsInterstitialReady() const override { return ready; }
    void ShowInterstitial() override { ++interstitials; }
};

} // namespace

TEST_F(FrontendTest, TheTableMenuSetsUpTheUtilityAdsOnceShowsItsBannerAndTakesItAlong) {
    auto owned = std::make_unique<RecordingUtilityAds>();
    // Taken before the move below, which leaves owned empty.
    RecordingUtilityAds* ads = owned.get();
    runtime.GetServices().SetAdProviders(nullptr, std::move(owned));
    for (int table = 0; table < 2; ++table) {
        runtime.NewEmptyScene();
        auto* manager = runtime.CurrentScene()->CreateObject("Manager")->AddComponent<Manager>();
        Frames(1);
        EXPECT_EQ(ads->initialisations, 1) << "only when not set up yet";
        EXPECT_EQ(ads->banners, 1);
        EXPECT_EQ(ads->size, standardBannerSize);
        EXPECT_EQ(runtime.CurrentScene()->Preset("adBannerWidth", -1), -1) << "no widgets here";

        manager->ShowInterstitialAd();
        EXPECT_EQ(ads->interstitials, 0) << "none ready";
        ads->ready = true;
        Tween::Move(*runtime.CurrentScene()->CreateObject("Card"), QVector3D(5, 0, 0), 0.3);
        Frames(1);
        manager->ShowInterstitialAd();
        EXPECT_EQ(ads->interstitials, 0) << "a card is moving";
        Frames(30);
        manager->ShowInterstitialAd();
        EXPECT_EQ(ads->interstitials, 1);
        // The recorder outlives the scene, so these two are reset for the second table;
        // initialisations is left to stay at 1.
        ads->interstitials = 0;
        ads->ready = false;
    }
    runtime.NewEmptyScene();
    EXPECT_EQ(ads->banners, 0) << "the banner leaves with the table";
}
