/*
 * Turns new particles into sounds by comparing each slot's lifetime with the one seen before.
 * LateUpdate raises playSound and a later Update plays one sound and clears it, so many new
 * particles still give a single request. Slots beyond the size m_times got in Awake are not
 * watched.
 */
#include "promotion/ExplosionSound.h"

#include "platform/ParticleSystem.h"
#include "widgets/SoundEffectsComponent.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Felt {

void ExplosionSound::Awake() {
    m_times.assign(size_t(std::max(maxParticles, 0)), 0.0f);
    particles.reserve(m_times.size());
    if (!system) system = GetComponent<Platform::ParticleSystem>();
}

void ExplosionSound::Update() {
    if (!playSound) return;
    // Of the values 0 to 99, 51 to 99 choose Shuffle and 0 to 50 choose MoveCard.
    int r = random ? random() : int(QRandomGenerator::global()->bounded(100));
    SoundEffectsComponent::PlayEffect(r > 50 ? SoundEffect::Shuffle : SoundEffect::MoveCard);
    playSound = false;
}

void ExplosionSound::LateUpdate() {
    if (!system) system = GetComponent<Platform::ParticleSystem>();
    if (!system) return;
    system->GetParticles(particles);
    size_t n = std::min(particles.size(), m_times.size());
    for (size_t i = 0; i < n; ++i) {
        // A lifetime that grew belongs to a particle that has just taken the slot.
        if (particles[i] > m_times[i] && particles[i] > 0) playSound = true;
        m_times[i] = particles[i];
    }
}

} // namespace Felt
