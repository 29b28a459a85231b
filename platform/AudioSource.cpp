#include "platform/AudioSource.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace Platform {

namespace {

// Qt's Linux audio goes through a PulseAudio server (PipeWire provides one too). Without its
// socket the audio system would only print a connection failure, so it is not asked at all.
bool _soundServerReachable() {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
    QStringList sockets{QStringLiteral("/run/user/%1/pulse/native").arg(getuid()),
                        QStringLiteral("/var/run/pulse/native")};
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        sockets.prepend(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native"));
    for (const QString& socket : sockets)
        if (QFileInfo::exists(socket)) return true;
    return false;
#else
    return true;
#endif
}

} // namespace

bool AudioAvailable() {
    static const bool available = [] {
        if (qEnvironmentVariable("FELT_AUDIO") == QLatin1String("off")) return false;
        return _soundServerReachable() && !QMediaDevices::audioOutputs().isEmpty();
    }();
    return available;
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Start() {
    // From the first frame step on: opening the audio system then does not hold up the first
    // picture of the screen.
    if (playOnAwake) InvokeAfterFrames([this] { Play(); }, 1);
}

void AudioSource::SetMute(bool on) {
    muted = on;
    if (player) player->setMuted(on);
}

void AudioSource::_ensurePlayer() {
    if (player || !clip || !AudioAvailable()) return;
    player = std::make_unique<QSoundEffect>();
    player->setSource(clip->url);
    player->setMuted(muted);
}

void AudioSource::Play() {
    ++playCount;
    _ensurePlayer();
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
