/*
 * Dresses a freshly loaded scene by its name: DecorateScene compares the name with the menu, win
 * and table scenes and calls the helpers that belong to it. The helpers for visible parts find or
 * create a QML item, hang components on a new scene object, and leave their part out when the item
 * is missing. Stored settings gate the optional parts. On the menu the swing and the pulse are
 * made first, because the object that later settles them needs pointers to both.
 */
#include "promotion/PromotionScenes.h"

#include "platform/ParticleSystem.h"
#include "platform/QmlModule.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Widget.h"
#include "promotion/AdManager.h"
#include "promotion/Decorations.h"
#include "promotion/DisableToast.h"
#include "promotion/ExplosionSound.h"
#include "promotion/FPSComponent.h"
#include "promotion/MoreGames.h"
#include "promotion/RateUs.h"
#include "promotion/RedealNotice.h"
#include "screens/SceneNames.h"
#include "screens/SceneSetup.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

using namespace Platform;

namespace {

// Trimmed, so a setting made only of blanks counts as empty and keeps its feature off, just like
// one never stored.
QString _setting(const char* key) {
    return PreferenceStore::Shared().GetString(QLatin1String(key), QString()).trimmed();
}

QQuickItem* _item(Scene& scene, const char* qmlFile) {
    // Without a widget root the item would have no parent. Callers take null as the sign to leave
    // their decoration out.
    QQuickItem* root = scene.WidgetRoot();
    if (!root) return nullptr;
    return scene.GetRuntime().CreateItem(QmlFile(QLatin1String(qmlFile)), root);
}

AdManager* _addAds(Scene& scene) {
    auto* ads = scene.CreateObject(QStringLiteral("AdManager"))->AddComponent<AdManager>();
    // The ids come from the scene's presets; a missing preset gives an empty string.
    ads->andrAppId = scene.Preset("andrAppId", QString()).toString();
    ads->andrBannerId = scene.Preset("andrBannerId", QString()).toString();
    ads->andrInterstId = scene.Preset("andrInterstId", QString()).toString();
    return ads;
}

Rotate* _swingTitle(Scene& scene) {
    QQuickItem* title = scene.FindWidget(QStringLiteral("Title"));
    // Null is a normal result here: the caller hands it on and the settling step skips it.
    if (!title) return nullptr;
    SceneObject* o = scene.CreateObject(QStringLiteral("TitleSwing"));
    o->AddComponent<WidgetPose>(title);
    auto* swing = o->AddComponent<Rotate>();
    swing->finalAngle = QVector3D(0, 0, 3);
    return swing;
}

ScaleAnimation* _pulsePlay(Scene& scene) {
    QQuickItem* play = scene.FindWidget(QStringLiteral("PlayButton"));
    if (!play) return nullptr;
    // The word pulses, not the pill: the software renderer leaves seams in a rounded rectangle
    // scaled by a fraction.
    auto* word = play->findChild<QQuickItem*>(QStringLiteral("label"));
    SceneObject* o = scene.CreateObject(QStringLiteral("PlayPulse"));
    // Falls back on the whole button when it has no child named "label".
    o->AddComponent<WidgetPose>(word ? word : play);
    auto* pulse = o->AddComponent<ScaleAnimation>();
    pulse->isRepeatable = true;
    // Grows by a tenth in width and height only; depth stays at 1.
    pulse->toScale = QVector3D(1.1f, 1.1f, 1);
    pulse->duration = 3;
    return pulse;
}

// The menu greets the player with its swing and pulse, then stands still: a phone left on the
// menu must not spend its battery on them.
void _settleAfterAWhile(Scene& scene, Rotate* swing, ScaleAnimation* pulse) {
    auto* settle =
        scene.CreateObject(QStringLiteral("SettleDecorations"))->AddComponent<SettleDecorations>();
    // Either pointer is null when its widget is missing, so only real ones are handed over.
    if (swing) settle->swings.push_back(swing);
    if (pulse) settle->pulses.push_back(pulse);
}

void _offerMoreGames(Scene& scene, SceneObject* canvas) {
    QString endpoint = _setting(PreferenceKeys::promoEndpoint);
    QQuickItem* button = scene.FindWidget(QStringLiteral("MoreGamesButton"));
    if (endpoint.isEmpty() || !button) return;
    QQuickItem* panelItem = _item(scene, "MoreGamesPanel");
    if (!panelItem) return;
    // Shown only now that the endpoint is known and the panel exists, so the button is not
    // revealed with nothing to open.
    button->setVisible(true);
    SceneObject* panel = scene.CreateObject(QStringLiteral("MoreGames"), canvas);
    panel->AddComponent<Widget>(panelItem);
    auto* more = panel->AddComponent<MoreGames>();
    more->content = panelItem->findChild<QQuickItem*>(QStringLiteral("Content"));
    more->spinner = panelItem->findChild<QQuickItem*>(QStringLiteral("Spinner"));
    more->appTemplate = QmlFile(QStringLiteral("AppEntry"));
    more->refId = scene.Preset("promoRefId", 1).toInt();
    more->range = scene.Preset("promoRange", 0).toInt();
    more->endpoint = endpoint;
    more->listId = _setting(PreferenceKeys::promoListId);
    more->storeLinkForm = _setting(PreferenceKeys::storeLink);
    // The panel is made again with every menu: once this run has a fresh list, later panels
    // show the stored one.
    AppContext::Promotion& shared = AppContext::Current().promotion;
    if (shared.listFetched) {
        // Takes the reference id rather than a plain yes: with the default preset it becomes 1.
        more->isLoaded = more->refId;
        shared.startLoading = true;
    }
    // Both buttons act on the same component, so opening and closing work on one panel.
    BindButton(scene, canvas, QStringLiteral("MoreGamesButton"), [more] { more->open(); });
    BindButton(scene, canvas, QStringLiteral("MoreGamesCloseButton"), [more] { more->close(); });
}

void _offerRating(Scene& scene, SceneObject* canvas) {
    QString link = _setting(PreferenceKeys::storeLink);
    QQuickItem* button = scene.FindWidget(QStringLiteral("RateButton"));
    // Checked before the button is shown: the component needs the canvas to live on and the link
    // form to open anything.
    if (link.isEmpty() || !button || !canvas) return;
    button->setVisible(true);
    auto* rate = canvas->AddComponent<RateUs>();
    rate->storeLinkForm = link;
    BindButton(scene, canvas, QStringLiteral("RateButton"), [rate] { rate->Rate(); });
}

void _celebrate(Scene& scene) {
    QQuickItem* confetti = _item(scene, "Celebration");
    if (!confetti) return;
    SceneObject* o = scene.CreateObject(QStringLiteral("Celebration"));
    o->AddComponent<ParticleSystem>(confetti);
    o->AddComponent<ExplosionSound>();
}

void _addNotice(Scene& scene, SceneObject* canvas) {
    QQuickItem* item = _item(scene, "Notice");
    if (!item) return;
    SceneObject* notice = scene.CreateObject(QStringLiteral("Notice"), canvas);
    notice->AddComponent<WidgetPose>(item);
    notice->AddComponent<DisableToast>()->time = 2.5f;
    // Hidden from the start. The watcher sits on an object of its own, which stays active
    // meanwhile and can switch the notice on.
    notice->SetActive(false);
    scene.CreateObject(QStringLiteral("NoticeWatch"))->AddComponent<RedealNotice>()->notice =
        notice;
}

// The interstitial waits for the player to see the win first, then shows once it has loaded,
// at most once, and not at all when it has not loaded within a few seconds.
void _interstitialAfterTheWin(Scene& scene) {
    AdManager* ads = _addAds(scene);
    const Time* clock = &scene.GetTime();
    // With the clock at 100 when the scene is built, nothing shows before 102.5, and the wait is
    // given up after 108.5.
    double from = clock->time + 2.5;
    double until = from + 6;
    // Returning true keeps the routine waiting for another step, false ends it.
    ads->StartRoutine([ads, clock, from, until] {
        if (clock->time < from) return true;
        if (clock->time > until) return false;
        if (!ads->interstitial || !ads->interstitial->IsLoaded()) return true;
        ads->ShowInterstitialAd();
        // Goes on only while the ad still reports itself loaded, in which case the next step tries
        // to show it again.
        return ads->interstitial->IsLoaded();
    });
}

bool _showFps() {
    // Either source is enough; in the stored setting any number but zero means on.
    return AppContext::Current().launch.showFps ||
           PreferenceStore::Shared().GetInt(QLatin1String(PreferenceKeys::showFps), 0) != 0;
}

} // namespace

void DecorateScene(Scene& scene) {
    SceneObject* canvas = scene.Find(QStringLiteral("Canvas"));
    const QString& name = scene.Name();
    if (name == SceneNames::menu) {
        _addAds(scene);
        Rotate* swing = _swingTitle(scene);
        ScaleAnimation* pulse = _pulsePlay(scene);
        _settleAfterAWhile(scene, swing, pulse);
        _offerMoreGames(scene, canvas);
        _offerRating(scene, canvas);
    } else if (name == SceneNames::win) {
        _celebrate(scene);
        _interstitialAfterTheWin(scene);
    } else if (name == SceneNames::game || name == SceneNames::gameShort) {
        _addNotice(scene, canvas);
    }
    // Stands outside the name checks, so scenes without decorations of their own get the counter
    // too.
    if (_showFps()) scene.CreateObject(QStringLiteral("FPS"))->AddComponent<FPSComponent>();
}

} // namespace Felt
