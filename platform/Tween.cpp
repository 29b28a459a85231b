/*
 * Animates a scene object through a component that feeds eased progress to a function at each
 * Update. Move, Scale and Rotate build on Value and read the starting value when they are called,
 * not at the first step. The last value is applied before the completion runs, so the completion
 * sees the final state.
 */
#include "platform/Tween.h"

#include "platform/Scene.h"
#include "platform/Time.h"

namespace Platform {

Tween::Tween(double d, QEasingCurve e, std::function<void(double)> a)
    : duration(d), easing(std::move(e)), apply(std::move(a)) {}

Tween* Tween::OnComplete(std::function<void()> fn) {
    complete = std::move(fn);
    return this;
}

void Tween::Update() {
    elapsed += GetScene().GetTime().deltaTime;
    // Clamps an overshooting frame: with duration 1, elapsed 0.75 plus a frame of 0.5 gives 1, not
    // 1.25. A zero duration also ends here, without a division.
    double t = elapsed >= duration ? 1.0 : elapsed / duration;
    if (apply) apply(easing.valueForProgress(t));
    if (t < 1.0) return;
    // The steps below still use this tween, so it has to outlive its removal until Update returns.
    Object().RemoveComponent(this);
    SetEnabled(false);
    if (complete) complete();
}

Tween* Tween::Value(SceneObject& target, double duration, std::function<void(double)> apply,
                    QEasingCurve easing) {
    return target.AddComponent<Tween>(duration, std::move(easing), std::move(apply));
}

Tween* Tween::Move(SceneObject& target, QVector3D to, double duration, QEasingCurve easing) {
    QVector3D from = target.localPosition;
    SceneObject* o = &target;
    return Value(
        target, duration, [o, from, to](double t) { o->localPosition = from + (to - from) * t; },
        std::move(easing));
}

Tween* Tween::Scale(SceneObject& target, QVector3D to, double duration, QEasingCurve easing) {
    QVector3D from = target.localScale;
    SceneObject* o = &target;
    return Value(
        target, duration, [o, from, to](double t) { o->localScale = from + (to - from) * t; },
        std::move(easing));
}

// The angle is absolute, about z. slerp takes the shorter way round, so 270 degrees from no
// rotation turns 90 degrees backwards.
Tween* Tween::Rotate(SceneObject& target, float degrees, double duration, QEasingCurve easing) {
    QQuaternion from = target.localRotation;
    QQuaternion to = QQuaternion::fromAxisAndAngle(0, 0, 1, degrees);
    SceneObject* o = &target;
    return Value(
        target, duration,
        [o, from, to](double t) { o->localRotation = QQuaternion::slerp(from, to, float(t)); },
        std::move(easing));
}

} // namespace Platform
