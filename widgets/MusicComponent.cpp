/*
 * Rereads the music preference on each Update, so a change takes hold while running; without an
 * AudioSource nothing is muted.
 */
#include "widgets/MusicComponent.h"

#include "platform/AudioSource.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

void MusicComponent::Start() {
    source = GetComponent<Platform::AudioSource>();
}

void MusicComponent::Update() {
    if (source) source->SetMute(!playMusic);
    playMusic =
        PreferenceStore::Shared().GetInt(PreferenceKeys::music, PreferenceKeys::musicDefault) != 0;
}

} // namespace Felt
