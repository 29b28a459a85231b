#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace Platform {

// A particle system of the widget layer, drawn by Qt Quick Particles. Its QML item reports the
// live particles: `lifetimes`, the remaining lifetime in seconds of each live particle in the
// system's own order (refreshed by an affector every simulation step), and `empty` when none
// lives.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(QQuickItem* widget = nullptr) : item(widget) {}
    QPointer<QQuickItem> item;

    // Fills `remaining` with the live particles' remaining lifetimes.
    virtual void GetParticles(std::vector<float>& remaining) const;
    // While particles live, the components that follow them (a burst's sound) need steps.
    bool NeedsSteps() const override;
};

} // namespace Platform
