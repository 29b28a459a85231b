#pragma once

#include "platform/Component.h"

#include <QString>

#include <array>

namespace Platform {
class AudioSource;
}

namespace Felt {

enum class SoundEffect { Click = 0, Deal = 1, MoveCard = 2, Shuffle = 3 };

// Plays the sound effects of a screen. The one on the object named "SoundEffects" is shared
// through PlayEffect; between screens there is none and effects are silent.
class SoundEffectsComponent : public Platform::Component {
public:
    static constexpr int effectCount = 4;
    static SoundEffectsComponent* instance;
    std::array<Platform::AudioSource*, effectCount> sources{};
    bool playSounds = true;

    // The audio resource of each effect, in SoundEffect order.
    static QString ResourceOf(SoundEffect effect);

    static void PlayEffect(SoundEffect effect);
    void Play(int effect);

    void Start() override;
    void OnDestroy() override;
};

} // namespace Felt
