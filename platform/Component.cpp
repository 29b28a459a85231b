#include "platform/Component.h"

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Platform {

Scene& Component::GetScene() const {
    return owner->GetScene();
}
Runtime& Component::GetRuntime() const {
    return owner->GetScene().GetRuntime();
}

void Component::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    if (IsDestroyed() || !owner || !owner->ActiveInHierarchy() || !awoken) return;
    on ? OnEnable() : OnDisable();
}

bool Component::IsDestroyed() const {
    return destroyed || (owner && owner->IsDestroyed());
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && owner && owner->ActiveInHierarchy();
}

void Component::StartRoutine(std::function<bool()> step) {
    routines.push_back(std::move(step));
}

void Component::Invoke(std::function<void()> fn, double seconds) {
    const Time* time = &GetScene().GetTime();
    double due = time->time + seconds;
    StartRoutine([time, due, fn = std::move(fn)] {
        if (time->time + 1e-9 < due) return true;
        fn();
        return false;
    });
}

void Component::InvokeAfterFrames(std::function<void()> fn, int frames) {
    StartRoutine([left = frames, fn = std::move(fn)]() mutable {
        if (--left > 0) return true;
        fn();
        return false;
    });
}

void Component::_runRoutines() {
    // Routines started while these run are kept for the next frame.
    std::vector<std::function<bool()>> running = std::move(routines);
    routines.clear();
    std::vector<std::function<bool()>> kept;
    for (auto& step : running) {
        if (IsDestroyed()) return;
        if (step()) kept.push_back(std::move(step));
    }
    kept.insert(kept.end(), std::make_move_iterator(routines.begin()),
                std::make_move_iterator(routines.end()));
    routines = std::move(kept);
}

} // namespace Platform
