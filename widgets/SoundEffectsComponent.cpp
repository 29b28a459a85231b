/*
 * Gives each effect its own child AudioSource at Start, then plays by number: PlayEffect goes
 * through the static instance, and Play uses the enum value as an index into sources. The enum
 * values must therefore run from 0 to effectCount - 1.
 */
#include "widgets/SoundEffectsComponent.h"

#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

SoundEffectsComponent* SoundEffectsComponent::instance = nullptr;

QString SoundEffectsComponent::ResourceOf(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::Click:
        return QStringLiteral("sfx/CardClick-sound");
    case SoundEffect::Deal:
    case SoundEffect::MoveCard:
        return QStringLiteral("sfx/cardPlace2");
    case SoundEffect::Shuffle:
        return QStringLiteral("sfx/Shuffle-sound");
    }
    return {};
}

void SoundEffectsComponent::Start() {
    Platform::SceneObject* shared = GetScene().Find(QStringLiteral("SoundEffects"));
    instance = shared ? shared->GetComponent<SoundEffectsComponent>() : nullptr;
    // Read once here, not at each Play.
    playSounds = PreferenceStore::Shared().GetInt(PreferenceKeys::sounds,
                                                  PreferenceKeys::soundsDefault) != 0;
    for (int k = 0; k < effectCount; ++k) {
        // Deal and MoveCard share a clip but get separate sources, and their two children have the
        // same name.
        QString path = ResourceOf(SoundEffect(k));
        Platform::SceneObject* child = GetScene().CreateObject(path, &Object());
        auto* source = child->AddComponent<Platform::AudioSource>();
        source->clip = Platform::Resources::LoadAudio(path);
        sources[k] = source;
    }
}

void SoundEffectsComponent::OnDestroy() {
    // Another component may already be the shared one; destroying this one must not clear that
    // pointer.
    if (instance == this) instance = nullptr;
}

void SoundEffectsComponent::Play(int effect) {
    if (!playSounds || effect < 0 || effect >= effectCount || !sources[effect]) return;
    sources[effect]->Play();
}

void SoundEffectsComponent::PlayEffect(SoundEffect effect) {
    if (instance && !instance->IsDestroyed()) instance->Play(int(effect));
}

} // namespace Felt
