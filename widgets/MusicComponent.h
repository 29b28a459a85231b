#pragma once

#include "platform/Component.h"

namespace Platform {
class AudioSource;
}

namespace Felt {

// Mutes the music player of its object while the music setting is off. The mute follows the
// setting one frame late, so the first frame is always muted.
class MusicComponent : public Platform::Component {
public:
    bool playMusic = false;
    Platform::AudioSource* source = nullptr;

    void Start() override;
    void Update() override;
};

} // namespace Felt
