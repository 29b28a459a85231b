/*
 * Turns a request for a scene into a faded, delayed load. A switch request starts the fade, notes
 * the target in `scene` and raises `isSwitching`; Update then counts frames, waits until the fade
 * component is disabled, records the move in the application context and loads. The first accepted
 * request wins: until its load, a further one finds `scene` set and is dropped.
 */
#include "screens/ScenesComponent.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "table/GameKeeper.h"
#include "widgets/FadeInComponent.h"

namespace Felt {

FadeInComponent* ScenesComponent::_fade() const {
    Platform::Camera* cam = GetScene().MainCamera();
    return cam ? cam->GetComponent<FadeInComponent>() : nullptr;
}

Platform::Canvas* ScenesComponent::_canvas() const {
    return Object().GetComponentInParent<Platform::Canvas>();
}

void ScenesComponent::SwitchToScene(const QString& s) {
    if (!scene.isEmpty() || isSwitching) return;
    if (FadeInComponent* fade = _fade()) fade->FadeOut();
    scene = s;
    isSwitching = true;
}

void ScenesComponent::SwitchToGame(const QString& path) {
    if (!scene.isEmpty()) return;
    if (FadeInComponent* fade = _fade()) fade->FadeOut();
    if (!path.isEmpty()) {
        Platform::Log(path);
        PreferenceStore::Shared().SetString(PreferenceKeys::defaultGame, path);
    }
    isSwitching = true;
    scene = SceneNames::game;
}

// The check comes before Forget, so a request that SwitchToGame would refuse does not cost the
// player the game in progress.
void ScenesComponent::SwitchToNewGame(const QString& path) {
    if (!scene.isEmpty()) return;
    KeptGames::Forget(path);
    SwitchToGame(path);
}

void ScenesComponent::SwitchToMenu() {
    SwitchToScene(SceneNames::menu);
}
void ScenesComponent::ShowOptions() {
    SwitchToScene(SceneNames::options);
}
void ScenesComponent::ShowWinScene() {
    SwitchToScene(SceneNames::win);
}

// EnterScene also runs for the way back, so two calls in a row alternate: from A to B, Back shows
// A and the next Back shows B.
void ScenesComponent::Back() {
    if (const std::optional<QString>& previous = AppContext::Current().previousScene)
        SwitchToScene(*previous);
    else
        SwitchToMenu();
}

void ScenesComponent::Quit() {
    GetRuntime().GetServices().Quit();
}

void ScenesComponent::Start() {
    if (FadeInComponent* fade = _fade()) fade->SetCanvas(_canvas());
}

void ScenesComponent::Update() {
    if (!isSwitching) {
        switchDelayCount = switchDelayFrames;
        return;
    }
    // With the count at 8, eight updates return here and the ninth goes on to the fade check.
    if (switchDelayCount-- > 0) return;
    if (FadeInComponent* fade = _fade()) {
        fade->SetCanvas(_canvas());
        if (fade->Enabled()) return;
    }
    if (scene.isEmpty()) return;
    AppContext::Current().EnterScene(scene);
    GetRuntime().LoadScene(scene);
    scene.clear();
}

} // namespace Felt
