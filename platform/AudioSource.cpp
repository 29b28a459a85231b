#include "platform/AudioSource.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace Platform {

bool AudioAvailable() {
    static const bool available = [] {
        if (qEnvironmentVariable("FELT_AUDIO") == QLatin1String("off")) return false;
        return !QMediaDevices::audioOutputs().isEmpty();
    }();
    return available;
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::SetMute(bool on) {
    muted = on;
    if (player) player->setMuted(on);
}

void AudioSource::_EnsurePlayer() {
    if (player || !clip || !AudioAvailable()) return;
    player = std::make_unique<QSoundEffect>();
    player->setSource(clip->url);
    player->setMuted(muted);
}

void AudioSource::Play() {
    ++playCount;
    _EnsurePlayer();
    if (!player) return;
    player->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    player->setVolume(volume);
    player->stop();
    player->play();
}

void AudioSource::Stop() {
    if (player) player->stop();
}

bool AudioSource::IsPlaying() const {
    return player && player->isPlaying();
}

} // namespace Platform
