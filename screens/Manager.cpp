/*
 * Drives the table's settings switches, its sliding bottom panel and its banner. Awake finds the
 * widgets and ties each switch to a handler; Start then notes where the panel rests, opens it and
 * shows the banner. A switch handler stores its value and, except for Music, raises isChange,
 * which ClosePopup reads to decide whether to save the game and load the table scene again.
 * isFirst is true while the panel is open, and the slides share a counter that lets the newest one
 * win.
 */
#include "screens/Manager.h"

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/Widget.h"
#include "screens/SceneNames.h"
#include "screens/ToggleMarks.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "table/SolitaireComponent.h"

namespace Felt {

using namespace Platform;

Manager* Manager::instance = nullptr;

namespace {

QQuickItem* _arrowOf(QQuickItem* button) {
    return button ? button->findChild<QQuickItem*>(QStringLiteral("Arrow")) : nullptr;
}

// Tweens a number property of a widget from where it stands now.
void _tweenProperty(SceneObject& host, QQuickItem* item, const char* property, double to,
                    double seconds, const std::shared_ptr<int>& generation) {
    if (!item) return;
    QPointer<QQuickItem> target(item);
    // Starting from the present value lets a reversed slide go on without a jump: from 0.4 to 1, a
    // t of 0.5 gives 0.7. The item is held by QPointer because it may be destroyed before the
    // tween ends.
    double from = item->property(property).toDouble();
    int mine = *generation;
    Tween::Value(host, seconds, [target, property, from, to, generation, mine](double t) {
        // A newer slide has taken over the widget.
        if (!target || *generation != mine) return;
        target->setProperty(property, from + (to - from) * t);
    });
}

} // namespace

// The connected lambda reads the new state and sets the on mark, then leaves the off mark and the
// storing to the handler.
void Manager::_bindToggle(QQuickItem* toggle, const char* key, int defaultValue,
                          void (Manager::*handler)(bool)) {
    if (!toggle) return;
    bool on = PreferenceStore::Shared().GetInt(QLatin1String(key), defaultValue) != 0;
    ShowOnMark(toggle, on);
    ShowOffMark(toggle, !on);
    SetToggleState(toggle, on);
    SceneObject* o = GetScene().CreateObject(toggle->objectName(), &Object());
    o->AddComponent<Widget>(toggle)->Connect(SIGNAL(checkedChanged()), [this, toggle, handler] {
        bool value = ToggleState(toggle);
        ShowOnMark(toggle, value);
        (this->*handler)(value);
    });
}

void Manager::Awake() {
    instance = this;
    Platform::UtilityAdService& ads = GetRuntime().GetServices().UtilityAds();
    // The service belongs to the runtime and outlasts this scene, so a reloaded table may find it
    // already initialized.
    if (!ads.IsInitialized()) ads.Initialize();
    Scene& scene = GetScene();
    // Fills only fields that are still empty, so a widget assigned before Awake is kept.
    auto find = [&scene](QPointer<QQuickItem>& field, const char* name) {
        if (!field) field = scene.FindWidget(QLatin1String(name));
    };
    find(toggleFancyDrag, "Toggle_FancyDrag");
    find(toggleMessyCards, "Toggle_MessyCards");
    find(toggleWinnableOnly, "Toggle_WinnableOnly");
    find(toggleLiveMark, "Toggle_LiveMark");
    find(toggleSounds, "Toggle_Sounds");
    find(toggleMusic, "Toggle_Music");
    find(BottomBtn, "BottomBtn");
    find(BottomPanel, "BottomPanel");
    // Each switch is set before its handler is connected: waking stores nothing.
    _bindToggle(toggleFancyDrag, PreferenceKeys::fancyDrag, 0, &Manager::FancyDrag);
    _bindToggle(toggleMessyCards, PreferenceKeys::messyCards, 0, &Manager::MessyTable);
    _bindToggle(toggleWinnableOnly, PreferenceKeys::winnableOnly,
                PreferenceKeys::winnableOnlyDefault, &Manager::WinnableOnly);
    _bindToggle(toggleLiveMark, PreferenceKeys::liveMark, PreferenceKeys::liveMarkDefault,
                &Manager::LiveMark);
    _bindToggle(toggleSounds, PreferenceKeys::sounds, PreferenceKeys::soundsDefault,
                &Manager::Sound);
    _bindToggle(toggleMusic, PreferenceKeys::music, PreferenceKeys::musicDefault, &Manager::Music);
}

void Manager::Start() {
    // Both resting places must be read before ShowBottomPanel starts to move the widgets; a
    // missing widget leaves the header's 0.
    if (BottomPanel) fromP = float(BottomPanel->property("progress").toDouble());
    if (BottomBtn) fromB = float(BottomBtn->property("progress").toDouble());
    ShowBottomPanel();
    ShowBannerAd();
}

void Manager::OnDestroy() {
    // Another Manager may have put itself here since; its pointer must survive the end of this
    // one.
    if (instance == this) instance = nullptr;
    // The table's banner leaves with the table; the next screen shows its own.
    HideBannerAd();
}

void Manager::_slide(float panel, float button, float arrow) {
    static std::shared_ptr<int> generation = std::make_shared<int>(0);
    // Raised before the tweens take their copy, so those of earlier slides stop at their next
    // step. The counter is static and therefore shared by successive Managers.
    ++*generation;
    _tweenProperty(Object(), BottomPanel, "progress", panel, slideSeconds, generation);
    _tweenProperty(Object(), BottomBtn, "progress", button, slideSeconds, generation);
    _tweenProperty(Object(), _arrowOf(BottomBtn), "rotation", arrow, turnSeconds, generation);
}

// Works as a switch: a call while the panel is open closes it, any other call opens it and sets a
// timed close.
void Manager::ShowBottomPanel() {
    if (isFirst) {
        isFirst = false;
        _slide(fromP, fromB, 0);
        return;
    }
    isFirst = true;
    _slide(toP, toB, 180);
    // Only the latest opening closes the panel: the close of an earlier one, closed and opened
    // again since, would cut this one short.
    int opening = ++openings;
    // Opened at 0 s, closed at 2 s and opened again at 3 s, the panel gets a first timer at 4 s
    // holding 1 while openings is 2, so nothing happens; the second closes it at 7 s. The time
    // counts from the start of the slide, not from its end.
    Invoke(
        [this, opening] {
            if (opening == openings) SlideDown();
        },
        showSeconds);
}

void Manager::SlideDown() {
    // Unlike ShowBottomPanel this can only close, so a timer that fires after a manual close does
    // nothing.
    if (!isFirst) return;
    isFirst = false;
    _slide(fromP, fromB, 0);
}

void Manager::BottomButton(QQuickItem* b) {
    // The pressed button stays down until another one is pressed.
    bool others = false;
    // Looks for a living button besides the pressed one. With two buttons, pressing the first
    // disables it and enables the second; a lone button stays enabled, as no other press could
    // free it again.
    for (const QPointer<QQuickItem>& button : bottomButtons)
        others |= button && button != b;
    for (const QPointer<QQuickItem>& button : bottomButtons)
        if (button) button->setEnabled(!others || button != b);
}

void Manager::ExitGame() {
    GetRuntime().GetServices().Quit();
}

// The on mark was already set by the lambda in _bindToggle. Raising isChange makes ClosePopup
// flush the store and reload the table.
void Manager::FancyDrag(bool value) {
    ShowOffMark(toggleFancyDrag, !value);
    PreferenceStore::Shared().SetInt(PreferenceKeys::fancyDrag, value ? 1 : 0);
    isChange = true;
}

void Manager::WinnableOnly(bool value) {
    ShowOffMark(toggleWinnableOnly, !value);
    PreferenceStore::Shared().SetInt(PreferenceKeys::winnableOnly, value ? 1 : 0);
    isChange = true;
}

void Manager::LiveMark(bool value) {
    ShowOffMark(toggleLiveMark, !value);
    PreferenceStore::Shared().SetInt(PreferenceKeys::liveMark, value ? 1 : 0);
    isChange = true;
}

void Manager::MessyTable(bool value) {
    ShowOffMark(toggleMessyCards, !value);
    PreferenceStore::Shared().SetInt(PreferenceKeys::messyCards, value ? 1 : 0);
    isChange = true;
}

void Manager::Sound(bool value) {
    ShowOffMark(toggleSounds, !value);
    PreferenceStore::Shared().SetInt(PreferenceKeys::sounds, value ? 1 : 0);
    isChange = true;
}

// Leaves isChange alone, so a change of music does not reload the table. ClosePopup may then
// return before its own flush, which is why the store is flushed here.
void Manager::Music(bool value) {
    ShowOffMark(toggleMusic, !value);
    PreferenceStore& store = PreferenceStore::Shared();
    store.SetInt(PreferenceKeys::music, value ? 1 : 0);
    store.Flush();
}

void Manager::ClosePopup() {
    if (!isChange) return;
    PreferenceStore::Shared().Flush();
    // The popup's button is still inside its click: the scene it belongs to goes on the next
    // frame step, with the game saved at that moment.
    InvokeAfterFrames(
        [this] {
            // A table given to the popup comes first. Otherwise the components of the scene are
            // searched, passing over previews, and the last match is taken. Without a table the
            // scene is still loaded, just with nothing saved; the save has to come before
            // LoadScene.
            SolitaireComponent* t = table;
            if (!t)
                for (SolitaireComponent* candidate :
                     GetScene().FindComponents<SolitaireComponent>())
                    if (!candidate->previewOnly) t = candidate;
            if (t) t->SaveGameState();
            GetRuntime().LoadScene(SceneNames::gameShort);
        },
        1);
}

void Manager::ShowBannerAd() {
    GetRuntime().GetServices().UtilityAds().ShowBanner(Platform::AdPosition::TopRight,
                                                       Platform::standardBannerSize);
    // The size is asked for after ShowBanner, so the widgets make room for the banner reported as
    // shown.
    _keepClearOfBanner(GetRuntime().GetServices().UtilityAds().BannerShown());
}

void Manager::HideBannerAd() {
    GetRuntime().GetServices().UtilityAds().HideBanner();
    _keepClearOfBanner({});
}

void Manager::_keepClearOfBanner(QSize banner) {
    QQuickItem* root = GetScene().WidgetRoot();
    if (!root) return;
    root->setProperty("adBannerWidth", banner.width());
    root->setProperty("adBannerHeight", banner.height());
}

// Never over moving cards or a held drag: play comes first.
void Manager::ShowInterstitialAd() {
    Platform::UtilityAdService& ads = GetRuntime().GetServices().UtilityAds();
    // A request that comes while play is not at rest is dropped, not kept for later.
    if (ads.IsInterstitialReady() && GetRuntime().PlayIsAtRest()) ads.ShowInterstitial();
}

} // namespace Felt
