#pragma once

#include "platform/Advertising.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace Platform {

// The surface the house provider draws on: a layer above the whole window, empty and
// transparent to presses except where an ad stands. Banners and interstitials of both house
// services live here.
class HouseAdBoard {
public:
    HouseAdBoard(QQmlEngine* engine, QQuickItem* window);
    ~HouseAdBoard();
    HouseAdBoard(const HouseAdBoard&) = delete;
    HouseAdBoard& operator=(const HouseAdBoard&) = delete;

    // Asked before an interstitial covers the screen; the app answers from the runtime.
    std::function<bool()> mayCover = [] { return true; };
    // How long an interstitial takes to "load", as a real one would over the network, on the
    // clock `now` (seconds). The app gives the runtime's clock, so screenshots and tests on the
    // manual clock see the same cycle as play does; by default it is the wall clock.
    int loadDelayMs = 1500;
    std::function<double()> now;

    QQuickItem* Layer() const { return layer; }
    QQuickItem* NewBanner(QSize size, AdPosition position);
    // A full-screen ad; its close button emits the item's closed() signal.
    QQuickItem* NewInterstitial();
    int BannersShown() const;
    int InterstitialsShown() const;

private:
    QQuickItem* _create(const char* qml);

    QPointer<QQmlEngine> engine;
    QPointer<QQuickItem> layer;
    QElapsedTimer wallClock;
};

// The advertising SDK drawn by the house board.
class HouseAdvertisingSdk : public AdvertisingSdk {
public:
    explicit HouseAdvertisingSdk(std::shared_ptr<HouseAdBoard> board) : board(std::move(board)) {}
    std::shared_ptr<BannerView> CreateBanner(const QString& adUnit, QSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const QString& adUnit) override;

private:
    std::shared_ptr<HouseAdBoard> board;
};

// The mobile utility package's ad service drawn by the house board: one banner at a time and an
// interstitial that loads again after each showing.
class HouseUtilityAdService : public UtilityAdService {
public:
    explicit HouseUtilityAdService(std::shared_ptr<HouseAdBoard> board);
    void Initialize() override;
    void ShowBanner(AdPosition position, QSize size) override;
    void HideBanner() override;
    QSize BannerShown() const override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;

private:
    void _loadInterstitial();

    std::shared_ptr<HouseAdBoard> board;
    std::shared_ptr<BannerView> banner;
    QSize bannerSize;
    std::shared_ptr<InterstitialAd> interstitial;
};

} // namespace Platform
