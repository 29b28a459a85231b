/*
 * Keeps a component's enabled state and its routines, which are steps called until they return
 * false. Invoke and InvokeAfterFrames wrap their callback in such a step, and the due time stored
 * with it tells whether it polls each frame or waits for a moment.
 */
#include "platform/Component.h"

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>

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
    // The new value is stored even when no hook may run yet.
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
    // Minus infinity marks a polling routine.
    _addRoutine(std::move(step), -never);
}

void Component::_addRoutine(std::function<bool()> step, double due) {
    routines.push_back({std::move(step), due});
    // Started from a click or a reply between frames: the loop may be asleep.
    if (owner) GetRuntime().Wake();
}

void Component::Invoke(std::function<void()> fn, double seconds) {
    const Time* time = &GetScene().GetTime();
    double due = time->time + seconds;
    _addRoutine(
        [time, due, fn = std::move(fn)] {
            // The small slack keeps rounding in the summed time from delaying the call by a frame.
            if (time->time + 1e-9 < due) return true;
            fn();
            return false;
        },
        due);
}

bool Component::HasPollingRoutines() const {
    for (const Routine& r : routines)
        if (r.due == -never) return true;
    return false;
}

double Component::NextRoutineTime() const {
    double next = never;
    for (const Routine& r : routines)
        if (r.due != -never) next = std::min(next, r.due);
    return next;
}

void Component::InvokeAfterFrames(std::function<void()> fn, int frames) {
    StartRoutine([left = frames, fn = std::move(fn)]() mutable {
        // With 1, the first step already calls fn; with 2, the second does.
        if (--left > 0) return true;
        fn();
        return false;
    });
}

void Component::_runRoutines() {
    // Routines started while these run are kept for the next frame.
    std::vector<Routine> running = std::move(routines);
    // A moved-from vector has no guaranteed contents.
    routines.clear();
    std::vector<Routine> kept;
    for (auto& r : running) {
        // An earlier step may have destroyed the component; the remaining routines are then
        // dropped.
        if (IsDestroyed()) return;
        if (r.step()) kept.push_back(std::move(r));
    }
    // New routines go behind the surviving ones, so routines run in the order they were started.
    kept.insert(kept.end(), std::make_move_iterator(routines.begin()),
                std::make_move_iterator(routines.end()));
    routines = std::move(kept);
}

} // namespace Platform
