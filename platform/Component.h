#pragma once

#include <functional>
#include <limits>
#include <vector>

namespace Platform {

class Runtime;
class Scene;
class SceneObject;

// Behaviour attached to a scene object. The scene calls the life cycle in this order: Awake when
// the component is added to an active object (or the object first becomes active), OnEnable,
// Start before the component's first step, then every frame FixedUpdate (zero or more times),
// Update, the component's routines and LateUpdate; OnDisable and OnDestroy at the end.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *owner; }
    Scene& GetScene() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const;

    template <class T> T* GetComponent() const;

    // Runs `step` once per frame after Update until it returns false, the component is destroyed
    // or its object is inactive (then it waits).
    void StartRoutine(std::function<bool()> step);
    // Calls `fn` once, after `seconds` of scene time.
    void Invoke(std::function<void()> fn, double seconds);
    // Calls `fn` once, after `frames` frame steps (1 = the next frame).
    void InvokeAfterFrames(std::function<void()> fn, int frames);
    void StopRoutines() { routines.clear(); }

    // A busy component keeps a screenshot run from counting the scene as idle.
    virtual bool IsBusy() const { return false; }

    static constexpr double never = std::numeric_limits<double>::infinity();
    // Its next step would change something (a glide, a fade, a countdown, a decoration that
    // moves): while any component says so, the frame loop keeps stepping. A busy component
    // always does; one that changes only when told from outside (a click, a resize, a reply)
    // does not, as those wake the loop themselves.
    virtual bool NeedsSteps() const { return IsBusy(); }
    // The scene time at which it next changes by itself while nothing else happens (the play
    // clock's next second); the loop sleeps until then. `never` when it waits for outside.
    virtual double NextChangeTime() const { return never; }
    // Its routines poll every frame (StartRoutine, InvokeAfterFrames)...
    bool HasPollingRoutines() const;
    // ...or wait for a time (Invoke): the earliest, or `never`.
    double NextRoutineTime() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    void _runRoutines();
    void _addRoutine(std::function<bool()> step, double due);

    struct Routine {
        std::function<bool()> step;
        // Scene time it waits for; a polling routine has none and runs every frame.
        double due = -never;
    };

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool finalized = false;
    std::vector<Routine> routines;
};

} // namespace Platform

// The template members above are defined with SceneObject.
#include "platform/SceneObject.h"
