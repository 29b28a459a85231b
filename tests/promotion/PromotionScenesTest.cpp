/*
 * Runs the menu, win and game scenes in real windows and checks what promotion and the house ads
 * add to them, and that they leave the game alone. A test first writes its settings to the store
 * or the launch options, then builds a window, opens a scene and steps it frame by frame, so the
 * settings are in place when the scene loads. Scene time moves only with the stepped frames, 20 ms
 * each, while replies from the local test server and the particles run on real time. For those the
 * tests wait in a loop instead of counting frames alone.
 */
#include "PromotionFixture.h"

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/HouseAds.h"
#include "platform/SpriteRenderer.h"
#include "promotion/AdManager.h"
#include "promotion/ExplosionSound.h"
#include "promotion/PromotionScenes.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "settings/PreferenceKeys.h"
#include "table/CardComponent.h"
#include "table/SolitaireComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include <QFile>
#include <QQuickWindow>
#include <QThread>

using namespace Felt;
using namespace Platform;

namespace {

// The app's scenes in a window of their own, decorated as the app decorates them, with the
// test's services and, when asked, the house ads.
class SceneWindow {
public:
    // The order matters: the ad providers are set on the services, so the services go in first,
    // and the scenes and the load hook must be there before the first Open.
    SceneWindow(QSize size, std::unique_ptr<Services> services, bool houseAds = false) {
        window.resize(size);
        window.setMinimumSize(size);
        host = new QQuickItem(window.contentItem());
        host->setSize(QSizeF(size));
        runtime = std::make_unique<Runtime>(&engine, host);
        runtime->SetScreenSize(QSizeF(size));
        runtime->SetServices(std::move(services));
        if (houseAds) {
            board = std::make_shared<HouseAdBoard>(&engine, window.contentItem());
            // Shorter than one 20 ms frame, so an ad can be loaded after a step or two.
            board->loadDelayMs = 10;
            Runtime* rt = runtime.get();
            // The board asks the runtime through a raw pointer, so these two callbacks are valid
            // only while the runtime lives.
            board->mayCover = [rt] { return rt->PlayIsAtRest(); };
            // Ad delays follow the stepped clock, not the wall clock, which keeps them repeatable.
            board->now = [rt] { return rt->GetTime().time; };
            runtime->GetServices().SetAdProviders(std::make_unique<HouseAdvertisingSdk>(board),
                                                  std::make_unique<HouseUtilityAdService>(board));
        }
        RegisterScenes(*runtime);
        // The scene is decorated before its starts run, so the starts find the finished scene.
        runtime->onSceneLoaded = [](Scene& scene) {
            DecorateScene(scene);
            scene.RunStarts();
        };
        window.show();
    }
    ~SceneWindow() {
        // The runtime goes first, because its services hold providers built on the board. Both are
        // gone before the window and the engine, which are destroyed after this body.
        runtime.reset();
        board.reset();
    }
    void Open(const QString& name, int frames = 60) {
        runtime->LoadScene(name);
        Step(frames);
    }
    void Step(int frames) {
        ManualClock clock(*runtime);
        for (int i = 0; i < frames; ++i) {
            // Qt events are handled before each frame, so a network reply or a queued signal can
            // take effect in that frame.
            QCoreApplication::processEvents();
            clock.StepFrames(1);
        }
        window.grabWindow(); // lays out the positioners, as a drawn frame does
    }
    Scene& CurrentScene() { return *runtime->CurrentScene(); }
    QQuickItem* Widget(const char* name) { return CurrentScene().FindWidget(name); }
    // Emits the signal directly, without a pointer event. A hidden or covered button would answer
    // too, so tests check visibility on their own. A missing widget fails the test but ends only
    // this helper, not the caller.
    void Click(const char* name) {
        QQuickItem* item = Widget(name);
        ASSERT_NE(item, nullptr) << name;
        QMetaObject::invokeMethod(item, "clicked");
    }

    QQmlEngine engine;
    QQuickWindow window;
    // Owned by the window's content item, its parent.
    QQuickItem* host = nullptr;
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<HouseAdBoard> board;
};

class PromotionScenesTest : public PromotionTest {
protected:
    // Each window gets new services over the same data directory, so stored values outlast a
    // window. Links opened from it are collected in `opened`.
    std::unique_ptr<SceneWindow> Window(QSize size = {1280, 800}, bool houseAds = false) {
        return std::make_unique<SceneWindow>(
            size, std::make_unique<TestServices>(DataDir(), &opened), houseAds);
    }
    // Call it before the menu opens; without these settings the menu hides both promotion buttons.
    void SetUpPromotion() {
        Store().SetString(PreferenceKeys::promoEndpoint, server.Url("/list").toString());
        Store().SetString(PreferenceKeys::promoListId, "L9");
        Store().SetString(PreferenceKeys::storeLink, "https://store.example/details");
    }
};

// Every shown widget named "...Button" under `item`, in window pixels.
void _buttons(QQuickItem* item, QList<std::pair<QString, QRectF>>& found) {
    // A hidden or fully transparent item ends the search below it. Opacity needs this, because a
    // child of a transparent parent still reports its own opacity as 1.
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (item->objectName().endsWith(QLatin1String("Button")))
        found.append({item->objectName(), item->mapRectToScene(item->boundingRect())});
    for (QQuickItem* child : item->childItems())
        _buttons(child, found);
}

} // namespace

TEST_F(PromotionScenesTest, WithoutSettingsTheMenuOffersNeitherMoreGamesNorRatingAndAsksNothing) {
    auto w = Window();
    // 120 frames are 2.4 s of scene time, room for a request to show up if one were made.
    w->Open(SceneNames::menu, 120);
    EXPECT_FALSE(w->Widget("MoreGamesButton")->isVisible());
    EXPECT_FALSE(w->Widget("RateButton")->isVisible());
    EXPECT_EQ(w->Widget("MoreGamesPanel"), nullptr);
    EXPECT_EQ(server.Hits("/list"), 0);
}

TEST_F(PromotionScenesTest, TheMenuListsMoreGamesInAPanelThatOpensClosesAndOpensStorePages) {
    server.SetBody("/list", Records(3, 1));
    SetUpPromotion();
    auto w = Window();
    w->Open(SceneNames::menu, 30); // past the fade-in, which hides the widgets
    ASSERT_TRUE(w->Widget("MoreGamesButton")->isVisible());
    ASSERT_TRUE(w->Widget("RateButton")->isVisible());
    ASSERT_TRUE(WaitFor([&] { return server.Hits("/icon.png") == 2; }));
    EXPECT_EQ(server.LastQuery("/list"), "id=L9&name=org.felt.patience&rf=1");
    // A hit is counted at the server, before the reply has been handled here; these frames let the
    // app catch up.
    w->Step(5);
    QQuickItem* panel = w->Widget("MoreGamesPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    w->Click("MoreGamesButton");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->opacity(), 1);
    QQuickItem* content = panel->findChild<QQuickItem*>("Content");
    ASSERT_EQ(content->childItems().size(), 2);
    QQuickItem* second = content->childItems()[1];
    EXPECT_EQ(second->findChild<QQuickItem*>("AppName")->property("text").toString(),
              "Game2 Deluxe");
    // The icon must be shown from a file on disk, so its source turns local only after the
    // download is stored.
    ASSERT_TRUE(WaitFor([&] {
        return second->findChild<QQuickItem*>("AppIcon")->property("source").toUrl().isLocalFile();
    }));
    QMetaObject::invokeMethod(second, "clicked");
    w->Click("RateButton");
    // The first link is the clicked row's game, the second, from the rate button, the app's own
    // package.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://store.example/details?id=com.example.game2"),
                                   QUrl("https://store.example/details?id=org.felt.patience")}));
    w->Click("MoreGamesCloseButton");
    EXPECT_FALSE(panel->isVisible());

    // Back at the menu later: the stored list at once, no second request.
    w->Open(SceneNames::select, 30);
    // Two frames only: the list has to come from the store, and the hit count of 1 below confirms
    // that no new request went out.
    w->Open(SceneNames::menu, 2);
    content = w->Widget("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->childItems().size(), 2);
    EXPECT_EQ(server.Hits("/list"), 1);
}

TEST_F(PromotionScenesTest, TheFrameTimeShowsOnEveryScreenWhenAskedAtAFiftiethOfTheHeight) {
    {
        auto w = Window({1080, 1920});
        w->Open(SceneNames::menu, 5);
        EXPECT_EQ(w->Widget("FpsLabel"), nullptr) << "off by default";
    }
    Context().launch.showFps = true;
    for (const QString& scene : {SceneNames::menu, SceneNames::win, SceneNames::game}) {
        auto w = Window({1080, 1920});
        w->Open(scene, 5);
        QQuickItem* label = w->Widget("FpsLabel");
        ASSERT_NE(label, nullptr) << qPrintable(scene);
        // 1920 / 50 = 38.4 gives the label's height of 38, and the font is twice that, 76.
        EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 76);
        EXPECT_EQ(label->height(), 38);
        EXPECT_EQ(label->position(), QPointF(0, 0));
        // Smoothed from 0: 20 ms × (1 − 0.9⁵) after five frames of 20 ms.
        EXPECT_EQ(label->property("text").toString(), "8.2 ms (122 fps)");
    }
    Context().launch.showFps = false;
    // With the launch option off again, the stored value alone must bring the label up.
    Store().SetInt(PreferenceKeys::showFps, 1);
    auto w = Window();
    w->Open(SceneNames::menu, 2);
    EXPECT_NE(w->Widget("FpsLabel"), nullptr) << "the stored setting";
}

TEST_F(PromotionScenesTest, TheWinScreenCelebratesWithParticlesAndTheirSound) {
    auto w = Window();
    w->Open(SceneNames::win, 1);
    ASSERT_NE(w->Widget("Celebration"), nullptr);
    // Adds up both effects, since either one may accompany a burst.
    auto sounds = [] {
        auto* sfx = SoundEffectsComponent::instance;
        return sfx->sources[int(SoundEffect::Shuffle)]->PlayCount() +
               sfx->sources[int(SoundEffect::MoveCard)]->PlayCount();
    };
    int frames = 0;
    QElapsedTimer timer;
    timer.start();
    // The particles live on the wall clock; the scene steps beside them.
    while (timer.elapsed() < 1500 && sounds() == 0) {
        QThread::msleep(16);
        w->Step(1);
        ++frames;
    }
    EXPECT_GE(sounds(), 1);
    // The sound may not play more often than once per stepped frame.
    EXPECT_LE(sounds(), frames);
    EXPECT_FALSE(w->Widget("Celebration")->property("lifetimes").toList().isEmpty());
}

TEST_F(PromotionScenesTest, HouseAdsComeAndGoWithoutTouchingTheGameThePreferencesOrTheRecord) {
    Context().launch.game = "klondike";
    Context().launch.seed = 7;
    auto w = Window({1280, 800}, true);
    w->Open(SceneNames::game, 120);
    auto* table = w->CurrentScene().FindComponents<SolitaireComponent>().front();
    ASSERT_TRUE(table->game);
    // Writing a value and waiting for it makes sure the file exists and no write is pending when
    // its bytes are taken.
    Store().SetInt("probe", 1);
    Store().WaitForWrites();
    QByteArray prefs = [&] {
        QFile f(StoreFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto state = table->game->history.Encode();
    int moves = table->game->Moves();

    // The table's own menu shows the utility package's banner when it starts.
    const int tableBanners = w->board->BannersShown();
    auto* ads = w->CurrentScene().CreateObject("Ads")->AddComponent<AdManager>();
    w->Step(2);
    EXPECT_EQ(w->board->BannersShown(), tableBanners + 1);
    w->Step(2);
    ASSERT_TRUE(ads->interstitial->IsLoaded()) << "10 ms of the runtime's clock";
    // The ad manager's banner is already up, so showing it twice more must not add to the count.
    ads->ShowBanner();
    ads->ShowBanner();
    EXPECT_EQ(w->board->BannersShown(), tableBanners + 1);
    ads->ShowInterstitialAd();
    ASSERT_EQ(w->board->InterstitialsShown(), 1);
    // The interstitial stays open for 30 frames, time in which the game beneath could wrongly
    // change.
    w->Step(30);
    QQuickItem* ad = nullptr;
    for (QQuickItem* child : w->board->Layer()->childItems())
        if (child->objectName() == "HouseInterstitial" && child->isVisible()) ad = child;
    ASSERT_NE(ad, nullptr);
    QMetaObject::invokeMethod(ad, "close");
    w->Step(2);
    EXPECT_EQ(w->board->InterstitialsShown(), 0);
    // Takes down only this manager's banner; the table's own remains.
    ads->HideBanner();
    EXPECT_EQ(w->board->BannersShown(), tableBanners);
    w->Step(30);

    EXPECT_EQ(table->game->history.Encode(), state);
    EXPECT_EQ(table->game->Moves(), moves);
    Store().WaitForWrites();
    QFile after(StoreFile());
    after.open(QIODevice::ReadOnly);
    // Compared byte for byte, so any preference written by the ads would show.
    EXPECT_EQ(after.readAll(), prefs);
}

TEST_F(PromotionScenesTest, TheHouseBannerCoversNoButtonOrCardAtAnySize) {
    const QSize sizes[] = {{480, 360},   {640, 480}, {800, 600},  {1280, 800},
                           {1920, 1080}, {480, 640}, {768, 1024}, {1080, 1920}};
    for (QSize size : sizes) {
        for (const QString& name : {SceneNames::menu, SceneNames::win, SceneNames::game}) {
            SCOPED_TRACE(qPrintable(
                QStringLiteral("%1 at %2x%3").arg(name).arg(size.width()).arg(size.height())));
            auto w = Window(size, true);
            // 80 frames are 1.6 s, so that widgets have faded in; those still transparent would be
            // skipped by _buttons.
            w->Open(name, 80);
            Scene& scene = w->CurrentScene();
            // The table's banner comes from its menu controller; here the house banner stands in.
            HouseUtilityAdService utility(w->board);
            utility.ShowBanner(AdPosition::TopRight, standardBannerSize);
            // Worked out from the window size: flush with the top and right edges. At 1280 wide it
            // starts at 1280 less the banner's width.
            QRectF banner(QPointF(size.width() - standardBannerSize.width(), 0),
                          QSizeF(standardBannerSize));
            QList<std::pair<QString, QRectF>> buttons;
            _buttons(scene.WidgetRoot(), buttons);
            for (const auto& [button, rect] : buttons)
                EXPECT_FALSE(rect.intersects(banner)) << qPrintable(button);
            // The table's title and counters make room for the banner its menu controller shows.
            for (const char* label : {"GameTitle", "MovesText", "TimeText"}) {
                // The menu and win scenes need not have these labels, so a missing one is passed
                // over.
                if (QQuickItem* item = w->Widget(label)) {
                    EXPECT_FALSE(item->mapRectToScene(item->boundingRect()).intersects(banner))
                        << label;
                }
            }
            Camera* camera = scene.MainCamera();
            for (CardComponent* card : scene.FindComponents<CardComponent>()) {
                auto* r = card->GetComponent<SpriteRenderer>();
                if (!r || !r->Enabled()) continue;
                QVector3D c = card->Object().Position();
                QSizeF half = r->BoundsSize() / 2;
                QPointF top = camera->WorldToScreenPoint(c + QVector3D(0, float(half.height()), 0));
                QPointF right =
                    camera->WorldToScreenPoint(c + QVector3D(float(half.width()), 0, 0));
                // Screen points count y from the bottom, window pixels from the top: in a window
                // 800 high, y = 780 is 20 px down.
                double topInWindow = size.height() - top.y();
                // The banner fills the top right corner, so a card can meet it only if its top
                // edge is above the banner's bottom and its right edge is past the banner's left.
                EXPECT_FALSE(topInWindow < banner.bottom() && right.x() > banner.left())
                    << "a card reaches " << topInWindow << " px from the top at x " << right.x();
            }
        }
    }
}

TEST_F(PromotionScenesTest, ANoticeSaysWhenTheStockIsSpentAndHidesItself) {
    Context().launch.game = "golf";
    Context().launch.seed = 5;
    auto w = Window();
    w->Open(SceneNames::game, 60);
    auto* table = w->CurrentScene().FindComponents<SolitaireComponent>().front();
    ASSERT_TRUE(table->game);
    QQuickItem* notice = nullptr;
    // Notices share one object name, so the text picks the right one.
    for (QQuickItem* child : w->CurrentScene().WidgetRoot()->childItems())
        if (child->objectName() == "Notice" && child->property("text") == "No more redeals")
            notice = child;
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    int deals = 0;
    while (table->game->CanDeal() && deals < 60) {
        EXPECT_FALSE(notice->isVisible()) << "while the stock still deals";
        // Only a deal that took place counts towards the limit of 60.
        if (table->ReshuffleAndDeal()) ++deals;
        w->Step(20);
    }
    ASSERT_FALSE(table->game->CanDeal());
    w->Step(2);
    EXPECT_TRUE(notice->isVisible());
    // 2.5 s at 50 frames a second, 125 frames, after which the notice must be gone.
    w->Step(int(2.5 * 50));
    EXPECT_FALSE(notice->isVisible());
    table->NewGame(9);
    w->Step(60);
    EXPECT_FALSE(notice->isVisible()) << "a fresh deal can deal again";
}
