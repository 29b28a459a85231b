#pragma once

#include "platform/Component.h"

#include <functional>
#include <vector>

namespace Platform {
class ParticleSystem;
}

namespace Felt {

// A sound for a particle burst: a new particle in any slot of the particle system on its object
// asks for one sound, played in the next frame, so a burst of any size sounds once a frame.
class ExplosionSound : public Platform::Component {
public:
    Platform::ParticleSystem* system = nullptr;
    std::vector<float> particles;
    std::vector<float> m_times;
    int maxParticles = 500;
    bool playSound = false;
    // Integers from 0 to 99; the platform's random source unless a test gives its own.
    std::function<int()> random;

    void Awake() override;
    bool NeedsSteps() const override { return playSound; }
    void Update() override;
    void LateUpdate() override;
};

} // namespace Felt
