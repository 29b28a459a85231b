#pragma once

#include "platform/Component.h"
#include "platform/Resources.h"

#include <memory>

class QSoundEffect;

namespace Platform {

// Whether sound can be played at all. Without an output device (or with FELT_AUDIO=off) every
// source stays silent and never touches the audio system.
bool AudioAvailable();

// Plays one clip. The player is made on the first play, so a scene that never sounds costs
// nothing.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    bool Mute() const { return muted; }
    void SetMute(bool on);
    // Starts the clip from the beginning, also when it is playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays asked for, heard or not; tests use it on machines without sound.
    int PlayCount() const { return playCount; }

    void Start() override;

private:
    void _ensurePlayer();

    std::unique_ptr<QSoundEffect> player;
    bool muted = false;
    int playCount = 0;
};

} // namespace Platform
