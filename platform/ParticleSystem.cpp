/*
 * Reads the live particles from properties of a QML item, taking a missing or destroyed item as
 * having none.
 */
#include "platform/ParticleSystem.h"

#include <QJSValue>
#include <QVariantList>

namespace Platform {

bool ParticleSystem::NeedsSteps() const {
    return item && !item->property("empty").toBool();
}

void ParticleSystem::GetParticles(std::vector<float>& remaining) const {
    remaining.clear();
    if (!item || item->property("empty").toBool()) return;
    QVariant value = item->property("lifetimes");
    // A JavaScript array can arrive wrapped in a QJSValue; unwrapping it gives the plain list read
    // below.
    if (value.canConvert<QJSValue>()) value = value.value<QJSValue>().toVariant();
    const QVariantList list = value.toList();
    remaining.reserve(size_t(list.size()));
    for (const QVariant& v : list)
        remaining.push_back(v.toFloat());
}

} // namespace Platform
