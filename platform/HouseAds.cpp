/*
 * Shows banners and full-screen interstitials built from two QML strings, on one layer laid over
 * the window. The board makes and counts the items. The ad handles decide when to ask it for one
 * and when to take it down; they hold the board weakly, so loading or showing does nothing once it
 * is gone. An interstitial has to be loaded, and its delay has to pass on the board's clock,
 * before it can show. Closing it runs the handle's listener, which the utility service uses to
 * load the next one.
 */
#include "platform/HouseAds.h"

#include "platform/Log.h"
#include "platform/Widget.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace Platform {

namespace {

// The house ads are drawn in plain Qt Quick, so the provider needs no resources of the app.
const char* bannerQml = R"(
import QtQuick
Rectangle {
    objectName: "HouseBanner"
    property int adWidth: 320
    property int adHeight: 50
    width: adWidth
    height: adHeight
    anchors.top: parent.top
    anchors.right: parent.right
    color: "#f6f1e3"
    border.color: "#9c8550"
    border.width: 1
    Rectangle {
        id: tag
        x: 6; width: 26; height: 16; radius: 3
        anchors.verticalCenter: parent.verticalCenter
        color: "#e0a030"
        Text { anchors.centerIn: parent; text: "AD"; color: "white"; font.pixelSize: 10; font.bold: true }
    }
    Text {
        anchors.left: tag.right; anchors.leftMargin: 8
        anchors.right: parent.right; anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: "House banner: standard size, top right"
        color: "#3a3220"; font.pixelSize: 13; elide: Text.ElideRight
    }
    // The banner takes its own presses; nothing under it is reached through it.
    MouseArea { anchors.fill: parent }
}
)";

// HouseInterstitial hooks the root's closed() signal by name, and InterstitialsShown finds the
// root by its objectName, so neither can be renamed here alone. The full-size MouseArea takes the
// presses that miss the close button.
const char* interstitialQml = R"(
import QtQuick
Rectangle {
    id: ad
    objectName: "HouseInterstitial"
    signal closed()
    function close() { closed() }
    anchors.fill: parent
    color: "#1a1f2b"
    MouseArea { anchors.fill: parent }
    Column {
        anchors.centerIn: parent
        spacing: 14
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Advertisement"
               color: "#e0a030"; font.pixelSize: 22; font.bold: true }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "A full-screen house ad"
               color: "white"; font.pixelSize: 34 }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Close it to go back"
               color: "#b8c0cc"; font.pixelSize: 18 }
    }
    Rectangle {
        objectName: "CloseButton"
        width: 56; height: 56; radius: 28
        anchors.top: parent.top; anchors.right: parent.right; anchors.margins: 16
        color: closeArea.pressed ? "#60ffffff" : "#30ffffff"
        border.color: "#a0ffffff"; border.width: 2
        Text { anchors.centerIn: parent; text: "\u2715"; color: "white"; font.pixelSize: 26 }
        MouseArea { id: closeArea; anchors.fill: parent; onClicked: ad.closed() }
    }
}
)";

class HouseBanner : public BannerView {
public:
    HouseBanner(std::weak_ptr<HouseAdBoard> b, QSize s, AdPosition p)
        : board(std::move(b)), size(s), position(p) {}
    // The layer owns the item and may have deleted it already, as may an earlier Destroy; the
    // QPointer is null then and the delete does nothing.
    ~HouseBanner() override { delete item.data(); }

    void LoadAd(const AdRequest&) override {
        auto b = board.lock();
        // A second load while a banner stands would overwrite the pointer and leave the first item
        // on the layer, so it is ignored.
        if (IsDestroyed() || item || !b) return;
        item = b->NewBanner(size, position);
    }
    void Destroy() override {
        BannerView::Destroy();
        delete item.data();
    }

private:
    std::weak_ptr<HouseAdBoard> board;
    QSize size;
    AdPosition position;
    QPointer<QQuickItem> item;
};

class HouseInterstitial : public InterstitialAd {
public:
    explicit HouseInterstitial(std::weak_ptr<HouseAdBoard> b) : board(std::move(b)) {}
    ~HouseInterstitial() override { _takeDown(); }

    void LoadAd(const AdRequest&) override {
        auto b = board.lock();
        if (IsDestroyed() || loading || !b) return;
        loading = true;
        // Nothing is scheduled: IsLoaded compares the clock whenever it is asked. Loaded at 10.0
        // with a delay of 1500 ms, the ad is ready from 11.5 on.
        loadedAt = b->now() + b->loadDelayMs / 1000.0;
    }
    bool IsLoaded() const override {
        auto b = board.lock();
        // An ad already on screen counts as not loaded, which keeps Show from putting up a second
        // item.
        return loading && b && b->now() >= loadedAt && !IsDestroyed() && !item;
    }
    void Show() override {
        auto b = board.lock();
        // A refusal by mayCover, or an item that could not be made, leaves the ad loaded, so Show
        // can be tried again later.
        if (!IsLoaded() || !b || !b->mayCover()) return;
        item = b->NewInterstitial();
        if (item)
            hook = std::make_unique<SignalHook>(item, SIGNAL(closed()), [this] { _closed(); });
    }
    void Destroy() override {
        InterstitialAd::Destroy();
        _takeDown();
        loading = false;
    }

private:
    void _takeDown() {
        // The close button's own handler may be running: hook and item go after it returns.
        if (hook) hook.release()->deleteLater();
        if (item) {
            // Deletion waits for the event loop, so hiding is what takes the ad off the screen
            // now.
            item->setVisible(false);
            item->deleteLater();
        }
        // The QPointer would keep its value until the deferred deletion, and IsLoaded would go on
        // seeing an ad on screen.
        item = nullptr;
    }
    void _closed() {
        if (!item) return;
        _takeDown();
        // A shown ad is spent: LoadAd has to run again, with a new delay, before this handle can
        // show another.
        loading = false;
        // The listener may drop this handle; nothing here is touched after the call.
        std::function<void()> listener = onAdClosed;
        if (listener) listener();
    }

    std::weak_ptr<HouseAdBoard> board;
    std::unique_ptr<SignalHook> hook;
    QPointer<QQuickItem> item;
    bool loading = false;
    double loadedAt = 0;
};

} // namespace

HouseAdBoard::HouseAdBoard(QQmlEngine* e, QQuickItem* window) : engine(e) {
    wallClock.start();
    now = [this] { return wallClock.elapsed() / 1000.0; };
    layer = new QQuickItem(window);
    layer->setObjectName(QStringLiteral("HouseAdLayer"));
    layer->setZ(1000);
    // Without a window the layer has no parent and no size to follow.
    if (!window) return;
    // The layer is the context of both connections, so they end with it and the captured pointer
    // is not used after its deletion.
    auto fit = [l = layer, window] { l->setSize(window->size()); };
    QObject::connect(window, &QQuickItem::widthChanged, layer, fit);
    QObject::connect(window, &QQuickItem::heightChanged, layer, fit);
    fit();
}

// Ads still on the layer are its children and go with it, which clears the handles' QPointers. If
// the window deleted the layer first, the pointer is null here.
HouseAdBoard::~HouseAdBoard() {
    delete layer.data();
}

QQuickItem* HouseAdBoard::_create(const char* qml) {
    if (!engine || !layer) return nullptr;
    QQmlComponent component(engine);
    component.setData(QByteArray(qml), QUrl());
    if (!component.isReady()) {
        Log(QStringLiteral("house ad not made: ") + component.errorString().trimmed());
        return nullptr;
    }
    QObject* object = component.beginCreate(engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item) {
        // Both parents are set before completeCreate. The visual parent lets the QML's anchors to
        // `parent` find the layer; the QObject parent gives the layer ownership and lets
        // BannersShown find the item among its direct children.
        item->setParentItem(layer);
        item->setParent(layer);
    }
    component.completeCreate();
    // A root of another type was given no owner above, so it is deleted here; if nothing was
    // created, the pointer is null.
    if (!item) {
        Log(QStringLiteral("house ad not made: ") + component.errorString().trimmed());
        delete object;
    }
    return item;
}

QQuickItem* HouseAdBoard::NewBanner(QSize size, AdPosition) {
    QQuickItem* item = _create(bannerQml);
    if (!item) return nullptr;
    item->setProperty("adWidth", size.width());
    item->setProperty("adHeight", size.height());
    return item;
}

QQuickItem* HouseAdBoard::NewInterstitial() {
    return _create(interstitialQml);
}

int HouseAdBoard::BannersShown() const {
    return layer ? int(layer
                           ->findChildren<QQuickItem*>(QStringLiteral("HouseBanner"),
                                                       Qt::FindDirectChildrenOnly)
                           .size())
                 : 0;
}

// Tests visibility because a closed ad remains a child of the layer until its deferred deletion.
// Banners are deleted at once, so BannersShown needs no such test.
int HouseAdBoard::InterstitialsShown() const {
    if (!layer) return 0;
    int shown = 0;
    for (QQuickItem* child : layer->childItems())
        if (child->objectName() == QLatin1String("HouseInterstitial") && child->isVisible())
            ++shown;
    return shown;
}

// The handle comes back unloaded: nothing is drawn until the caller calls LoadAd on it.
std::shared_ptr<BannerView> HouseAdvertisingSdk::CreateBanner(const QString&, QSize size,
                                                              AdPosition position) {
    return std::make_shared<HouseBanner>(board, size, position);
}

std::shared_ptr<InterstitialAd> HouseAdvertisingSdk::CreateInterstitial(const QString&) {
    return std::make_shared<HouseInterstitial>(board);
}

HouseUtilityAdService::HouseUtilityAdService(std::shared_ptr<HouseAdBoard> b)
    : board(std::move(b)) {}

void HouseUtilityAdService::Initialize() {
    UtilityAdService::Initialize();
    _loadInterstitial();
}

void HouseUtilityAdService::ShowBanner(AdPosition position, QSize size) {
    // The standing banner wins: after a call for 320 by 50, one for 728 by 90 changes nothing
    // until HideBanner, and BannerShown still gives 320 by 50.
    if (banner && !banner->IsDestroyed()) return;
    banner = std::make_shared<HouseBanner>(board, size, position);
    banner->LoadAd({});
    bannerSize = size;
}

QSize HouseUtilityAdService::BannerShown() const {
    return banner && !banner->IsDestroyed() ? bannerSize : QSize();
}

void HouseUtilityAdService::HideBanner() {
    if (banner) banner->Destroy();
    banner.reset();
}

bool HouseUtilityAdService::IsInterstitialReady() const {
    return IsInitialized() && interstitial && interstitial->IsLoaded();
}

void HouseUtilityAdService::ShowInterstitial() {
    if (IsInterstitialReady()) interstitial->Show();
}

// Also runs from the listener of the ad just closed, where replacing the pointer can destroy that
// very ad. This works because HouseInterstitial::_closed calls a local copy of the listener and
// uses no member afterwards; keep it so.
void HouseUtilityAdService::_loadInterstitial() {
    interstitial = std::make_shared<HouseInterstitial>(board);
    interstitial->onAdClosed = [this] { _loadInterstitial(); };
    interstitial->LoadAd({});
}

} // namespace Platform
