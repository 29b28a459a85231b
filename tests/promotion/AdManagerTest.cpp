#include "Fixture.h"

#include "platform/Advertising.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "promotion/AdManager.h"

using namespace Felt;
using namespace Platform;

namespace {

// What the advertising SDK was asked to do.
struct Ledger {
    QString appId;
    int initialised = 0;
    int bannersLoaded = 0;
    int bannersDestroyed = 0;
    int interstitialsMade = 0;
    int interstitialLoads = 0;
    int shows = 0;
    QStringList units;
    // Counts from LoadAd, not from creation, so a banner that is made but never loaded does not
    // show up here.
    int LiveBanners() const { return bannersLoaded - bannersDestroyed; }
};

class RecordedBanner : public BannerView {
public:
    explicit RecordedBanner(Ledger& l) : ledger(l) {}
    void LoadAd(const AdRequest&) override { ++ledger.bannersLoaded; }
    void Destroy() override {
        // Asked before the base call, so that destroying the same banner again is not counted
        // twice.
        if (!IsDestroyed()) ++ledger.bannersDestroyed;
        BannerView::Destroy();
    }
    Ledger& ledger;
};

class RecordedInterstitial : public InterstitialAd {
public:
    explicit RecordedInterstitial(Ledger& l) : ledger(l) {}
    void LoadAd(const AdRequest&) override { ++ledger.interstitialLoads; }
    bool IsLoaded() const override { return loaded && !IsDestroyed(); }
    void Show() override {
        ++ledger.shows;
        loaded = false;
    }
    void Close() {
        // Closing leads the manager to destroy this ad while the listener is still running. The
        // copy keeps the function alive whatever happens to onAdClosed meanwhile.
        std::function<void()> listener = onAdClosed;
        if (listener) listener();
    }
    Ledger& ledger;
    bool loaded = false;
};

class RecordingSdk : public AdvertisingSdk {
public:
    explicit RecordingSdk(Ledger& l) : ledger(l) {}
    void Initialize(const QString& appId) override {
        ledger.appId = appId;
        ++ledger.initialised;
    }
    std::shared_ptr<BannerView> CreateBanner(const QString& unit, QSize size, AdPosition) override {
        EXPECT_EQ(size, standardBannerSize);
        ledger.units << unit;
        return std::make_shared<RecordedBanner>(ledger);
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const QString& unit) override {
        ++ledger.interstitialsMade;
        ledger.units << unit;
        last = std::make_shared<RecordedInterstitial>(ledger);
        return last;
    }
    Ledger& ledger;
    // Shared with the manager so that tests can load and close the ad. Each new request replaces
    // it, so a test that needs the earlier ad takes its own copy first.
    std::shared_ptr<RecordedInterstitial> last;
};

class AdManagerTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        auto owned = std::make_unique<RecordingSdk>(ledger);
        // Taken before the move, after which `owned` is null and the services hold the SDK.
        sdk = owned.get();
        runtime.GetServices().SetAdProviders(std::move(owned), nullptr);
        runtime.NewEmptyScene();
        ads = runtime.CurrentScene()->CreateObject("Ads")->AddComponent<AdManager>();
        // Setting the identifiers after AddComponent is early enough, because the manager first
        // uses them when the scene starts, in the first frame.
        ads->andrAppId = "app-1";
        ads->andrBannerId = "banner-1";
        ads->andrInterstId = "inter-1";
    }
    void Started() {
        Frames(1);
        log.clear();
    }

    Ledger ledger;
    RecordingSdk* sdk = nullptr;
    AdManager* ads = nullptr;
};

} // namespace

TEST_F(AdManagerTest, TheSceneStartSetsUpTheSdkAndRequestsOneBannerAndOneInterstitial) {
    Frames(1);
    EXPECT_EQ(ledger.appId, "app-1");
    EXPECT_EQ(ledger.initialised, 1);
    EXPECT_EQ(ledger.LiveBanners(), 1);
    EXPECT_EQ(ledger.interstitialsMade, 1);
    EXPECT_EQ(ledger.interstitialLoads, 1);
    EXPECT_EQ(ledger.units, (QStringList{"banner-1", "inter-1"}));
    EXPECT_EQ(log, QStringList{"Requesting banner"});
    Frames(10);
    EXPECT_EQ(ledger.interstitialsMade, 1) << "nothing more until asked";
}

TEST_F(AdManagerTest, AnInterstitialNotLoadedShowsNothingAndRequestsNothingMore) {
    Started();
    ads->ShowInterstitialAd();
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 0);
    EXPECT_EQ(ledger.interstitialsMade, 1);
    EXPECT_EQ(ledger.interstitialLoads, 1);
}

TEST_F(AdManagerTest, ClosingTheInterstitialLogsAndStartsLoadingAFreshOne) {
    Started();
    std::shared_ptr<RecordedInterstitial> first = sdk->last;
    first->loaded = true;
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 1);
    first->Close();
    EXPECT_EQ(log, QStringList{"HandleAdClosed event received"});
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(ledger.interstitialsMade, 2);
    EXPECT_EQ(ledger.interstitialLoads, 2);
    EXPECT_EQ(ads->interstitial, sdk->last) << "one handle held at a time";
    // The new ad's `loaded` is still false, so the count stays at 1.
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 1) << "the fresh one is still loading";
}

TEST_F(AdManagerTest, ShowingTheBannerTwiceLeavesExactlyOneAndHidingTwiceDestroysOnce) {
    ads->ShowBanner(); // before the scene starts: no banner yet
    EXPECT_EQ(log, (QStringList{"Show banner", "Requesting new bannerview", "Requesting banner"}));
    // The scene starts with a banner already there, and still only one may be live afterwards. How
    // many were loaded on the way is left open, which is why the last check compares destroyed
    // with loaded instead of a fixed number.
    Started();
    ads->ShowBanner();
    ads->ShowBanner();
    EXPECT_EQ(ledger.LiveBanners(), 1);
    EXPECT_EQ(log.count("bannerview exist"), 2);
    ads->HideBanner();
    ads->HideBanner();
    EXPECT_EQ(ledger.LiveBanners(), 0);
    EXPECT_EQ(ledger.bannersDestroyed, ledger.bannersLoaded);
}

TEST_F(AdManagerTest, HidingWithoutABannerDoesNothing) {
    ads->HideBanner();
    EXPECT_EQ(ledger.bannersLoaded, 0);
    EXPECT_EQ(ledger.bannersDestroyed, 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AdManagerTest, NoInterstitialCoversTheScreenWhileSomethingMovesOrThePointerIsHeld) {
    Started();
    sdk->last->loaded = true;
    SceneObject* card = runtime.CurrentScene()->CreateObject("Card");
    Tween::Move(*card, QVector3D(100, 0, 0), 0.5);
    Frames(1);
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 0) << "a card is moving";
    // The 0.5 s tween takes 25 frames, so it is over after these and only the held pointer stands
    // in the way. The refused calls leave the ad loaded, and the last one can show it without a
    // new request.
    Frames(30);
    runtime.GetInput().PointerPressed(QPointF(10, 10));
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 0) << "a drag may be held";
    runtime.GetInput().PointerReleased(QPointF(10, 10));
    ads->ShowInterstitialAd();
    EXPECT_EQ(ledger.shows, 1);
}

TEST_F(AdManagerTest, TheScenesAdsLeaveWithIt) {
    Started();
    // This handle keeps the ad object alive after the manager has gone, so that its closed event
    // can still be raised below.
    std::shared_ptr<RecordedInterstitial> pending = sdk->last;
    runtime.NewEmptyScene();
    EXPECT_EQ(ledger.LiveBanners(), 0);
    EXPECT_TRUE(pending->IsDestroyed());
    pending->Close();
    EXPECT_EQ(ledger.interstitialsMade, 1) << "a late closed event finds no manager";
}
