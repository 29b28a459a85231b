/*
 * Checks the default ad providers, which show nothing, and the house ads, which appear as Qt Quick
 * items on the layer of a board. The fixture gives each of its tests an engine, a bare window item
 * and one board, and the test builds an SDK or utility service over that board. An interstitial
 * becomes ready only after a delay on the event loop, so tests request it, pump events and then
 * look at both the handle and the item tree.
 */
#include "Fixture.h"

#include "platform/HouseAds.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Platform;

namespace {

// Runs the event loop until `done` holds or two seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked again after the loop, so a condition that came true in the last pass still counts when
    // the time is up.
    return done();
}

class HouseAdsTest : public testing::Test {
protected:
    void SetUp() override {
        window.setSize(QSizeF(1280, 720));
        // Long enough for a test to see the loading state first, and far inside the two seconds of
        // WaitFor.
        board->loadDelayMs = 20;
    }
    // Looks the ad up by object name among the layer's direct children. A hidden item counts as
    // none, so null means that nothing covers the window.
    QQuickItem* Interstitial() const {
        for (QQuickItem* child : board->Layer()->childItems())
            if (child->objectName() == "HouseInterstitial" && child->isVisible()) return child;
        return nullptr;
    }
    // Calls the item's close by name through the meta-object system, then runs the events that are
    // pending. A failed assertion here leaves only this helper; the calling test goes on.
    void Close() {
        QQuickItem* ad = Interstitial();
        ASSERT_NE(ad, nullptr);
        QMetaObject::invokeMethod(ad, "close");
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    QQuickItem window;
    // Declared after the engine and the window because it takes their addresses: members are
    // destroyed in reverse order, so the fixture lets go of the board first.
    std::shared_ptr<HouseAdBoard> board = std::make_shared<HouseAdBoard>(&engine, &window);
};

} // namespace

TEST(Advertising, TheDefaultProvidersShowNothingAndNeverLoad) {
    Services services;
    auto banner = services.AdSdk().CreateBanner("unit", standardBannerSize, AdPosition::TopRight);
    banner->LoadAd({});
    auto interstitial = services.AdSdk().CreateInterstitial("unit");
    interstitial->LoadAd({});
    QCoreApplication::processEvents();
    EXPECT_FALSE(interstitial->IsLoaded());
    UtilityAdService& utility = services.UtilityAds();
    EXPECT_FALSE(utility.IsInitialized());
    utility.Initialize();
    EXPECT_TRUE(utility.IsInitialized());
    EXPECT_FALSE(utility.IsInterstitialReady());
}

TEST_F(HouseAdsTest, ABannerStandsAtTheTopRightInTheStandardSizeUntilDestroyed) {
    HouseAdvertisingSdk sdk(board);
    auto banner = sdk.CreateBanner("unit", standardBannerSize, AdPosition::TopRight);
    EXPECT_EQ(board->BannersShown(), 0) << "created but not loaded";
    banner->LoadAd({});
    // A second load of the same handle must not add a second banner.
    banner->LoadAd({});
    ASSERT_EQ(board->BannersShown(), 1);
    QQuickItem* item = board->Layer()->childItems().front();
    EXPECT_EQ(item->size(), QSizeF(320, 50));
    EXPECT_EQ(item->position(), QPointF(1280 - 320, 0));
    // The right edge is kept: x goes from 1280 - 320 = 960 to 800 - 320 = 480.
    window.setWidth(800);
    EXPECT_EQ(item->x(), 800 - 320) << "follows the window";
    banner->Destroy();
    EXPECT_EQ(board->BannersShown(), 0);
    banner->LoadAd({});
    EXPECT_EQ(board->BannersShown(), 0) << "a destroyed handle stays inert";
}

TEST_F(HouseAdsTest, AnInterstitialShowsOnlyOnceLoadedAndWhilePlayRests) {
    HouseAdvertisingSdk sdk(board);
    bool atRest = false;
    // Captures by reference, so setting atRest later changes the answer without installing the
    // callback again.
    board->mayCover = [&] { return atRest; };
    auto ad = sdk.CreateInterstitial("unit");
    int closed = 0;
    ad->onAdClosed = [&] { ++closed; };
    ad->Show();
    EXPECT_EQ(Interstitial(), nullptr) << "not requested yet";
    ad->LoadAd({});
    ad->Show();
    EXPECT_EQ(Interstitial(), nullptr) << "still loading";
    ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    ad->Show();
    EXPECT_EQ(Interstitial(), nullptr) << "cards moving or a drag held";
    atRest = true;
    ad->Show();
    ASSERT_NE(Interstitial(), nullptr);
    EXPECT_EQ(Interstitial()->size(), window.size());
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Interstitial(), nullptr);
    ad->Show();
    EXPECT_EQ(Interstitial(), nullptr) << "a seen ad is not shown again";
}

TEST_F(HouseAdsTest, DroppingTheHandleFromItsClosedEventIsSafe) {
    HouseAdvertisingSdk sdk(board);
    std::shared_ptr<InterstitialAd> ad = sdk.CreateInterstitial("unit");
    int reloads = 0;
    ad->onAdClosed = [&] {
        ++reloads;
        // The assignment drops the test's reference to the ad whose callback is still running, so
        // Close also checks that the ad gets through losing its owner at that moment.
        ad = sdk.CreateInterstitial("unit");
        ad->LoadAd({});
    };
    ad->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    ad->Show();
    Close();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(WaitFor([&] { return ad->IsLoaded(); })) << "the fresh one loads";
}

TEST_F(HouseAdsTest, TheUtilityServiceKeepsOneBannerAndReloadsItsInterstitial) {
    HouseUtilityAdService utility(board);
    // Hiding with no banner shown changes nothing, and the size then reported is the invalid
    // default QSize.
    utility.HideBanner();
    EXPECT_EQ(board->BannersShown(), 0);
    EXPECT_EQ(utility.BannerShown(), QSize());
    utility.ShowBanner(AdPosition::TopRight, standardBannerSize);
    utility.ShowBanner(AdPosition::TopRight, standardBannerSize);
    EXPECT_EQ(board->BannersShown(), 1);
    EXPECT_EQ(utility.BannerShown(), standardBannerSize);
    utility.HideBanner();
    utility.HideBanner();
    EXPECT_EQ(board->BannersShown(), 0);

    EXPECT_FALSE(utility.IsInterstitialReady()) << "nothing loads before the set-up";
    utility.Initialize();
    ASSERT_TRUE(WaitFor([&] { return utility.IsInterstitialReady(); }));
    utility.ShowInterstitial();
    ASSERT_NE(Interstitial(), nullptr);
    EXPECT_FALSE(utility.IsInterstitialReady());
    Close();
    // The test asks for no new ad: closing the old one has to start the next load.
    EXPECT_TRUE(WaitFor([&] { return utility.IsInterstitialReady(); }));
}

TEST_F(HouseAdsTest, ADestroyedLoadingInterstitialNeverLoads) {
    HouseAdvertisingSdk sdk(board);
    auto ad = sdk.CreateInterstitial("unit");
    ad->LoadAd({});
    ad->Destroy();
    // 80 ms is four times the load delay of the fixture, so a load that had survived Destroy would
    // show up here.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 80)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(ad->IsLoaded());
}
