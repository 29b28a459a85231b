/*
 * Moves decorations by writing the rotation or scale of scene objects, which WidgetPose copies to
 * a widget. The swing and the key-frame scaling keep themselves going: the completion of each
 * tween starts the next. The pulse is a routine that advances a small state machine once per step.
 * SettleDecorations only clears flags, which the swing and the pulse read when they reach the end
 * of a leg.
 */
#include "promotion/Decorations.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <QQuaternion>

#include <algorithm>

namespace Felt {

using namespace Platform;

void RotationAnimation::Update() {
    // Degrees for this frame: at speed 50 a frame of 0.02 seconds turns by 1 degree. Multiplying
    // on the right applies the step about the object's own axis.
    float angle = speed * float(GetScene().GetTime().deltaTime);
    if (ClockWise)
        ClockWise->localRotation =
            ClockWise->localRotation * QQuaternion::fromAxisAndAngle(0, 0, 1, angle);
    if (AntiClockWise)
        AntiClockWise->localRotation =
            AntiClockWise->localRotation * QQuaternion::fromAxisAndAngle(0, 0, -1, angle);
}

void Rotate::Start() {
    currentTargetAngle = finalAngle;
    _rotateTo(finalAngle);
}

void Rotate::_rotateTo(QVector3D angle) {
    SceneObject* o = &Object();
    QQuaternion from = o->localRotation;
    QQuaternion to = QQuaternion::fromEulerAngles(angle);
    Tween* tween = Tween::Value(
        *o, 1.0, [o, from, to](double t) { o->localRotation = QQuaternion::slerp(from, to, t); },
        ease);
    tween->decorative = true;
    // Taken from the angle of this leg, because currentTargetAngle already names the next one when
    // the tween completes. keepSwinging is read only then, so a swing stopped on its way out still
    // comes back.
    bool toRest = angle == QVector3D();
    tween->OnComplete([this, toRest] {
        if (toRest && !keepSwinging) return;
        _rotateTo(currentTargetAngle);
    });
    // Flips the target for the next leg: with a finalAngle of 10 degrees the legs go to 10, 0, 10
    // and so on. Start sets the field to finalAngle so that the first flip gives rest.
    currentTargetAngle = currentTargetAngle == finalAngle ? QVector3D() : finalAngle;
}

void Scale::Start() {
    ScaleObj();
}

void Scale::ScaleObj() {
    if (scaleDatas.empty()) return;
    // Wraps after the last key frame: with three of them the index runs 0, 1, 2, and the 3 left by
    // the last step becomes 0. It also catches a start index set out of range.
    if (currentIndex >= int(scaleDatas.size()) || currentIndex < 0) currentIndex = 0;
    const ScaleData& key = scaleDatas[size_t(currentIndex)];
    Tween* tween = Tween::Scale(Object(), key.scale, key.time, QEasingCurve::Linear);
    tween->decorative = true;
    tween->OnComplete([this] { ScaleObj(); });
    ++currentIndex;
}

ScaleAnimation* ScaleAnimation::instance = nullptr;

void ScaleAnimation::Awake() {
    instance = this;
}

void ScaleAnimation::OnDestroy() {
    // A newer component may have taken the pointer over, and its claim must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void ScaleAnimation::OnEnable() {
    playScaleAnimations = true;
    _startPulse();
}

void ScaleAnimation::Start() {
    _startPulse();
}

// Reached from both OnEnable and Start. The first pulse to begin takes playScaleAnimations, and
// another that begins while the flag is down ends without touching the scale.
void ScaleAnimation::_startPulse() {
    StartRoutine([this, pulse = Pulse{}]() mutable { return _pulseStep(pulse); });
}

// One frame of the pulse; false once it has ended.
bool ScaleAnimation::_pulseStep(Pulse& pulse) {
    using Stage = Pulse::Stage;
    // Changes of stage loop round within the same step, so they cost no frame; a step that returns
    // true has written the scale once.
    for (;;) {
        if (pulse.stage == Stage::Begin) {
            if (!playScaleAnimations) return false;
            playScaleAnimations = false;
            pulse.stage = scaleOnlyOnce ? Stage::Once : isRepeatable ? Stage::There : Stage::Begin;
            if (pulse.stage == Stage::Begin) return false;
            pulse.progress = 0;
            continue;
        }
        // Tested a step after the final scale was written, so the end of a leg is shown before the
        // next leg starts. isRepeatable is looked at only after the way back, so clearing it on
        // the way out still returns to fromScale.
        if (pulse.progress >= 1) {
            playScaleAnimations = true;
            if (pulse.stage == Stage::Once) return false;
            if (pulse.stage == Stage::Back && !isRepeatable) return false;
            pulse.stage = pulse.stage == Stage::There ? Stage::Back : Stage::There;
            pulse.progress = 0;
            continue;
        }
        double dt = GetScene().GetTime().deltaTime;
        // With duration 5 and speed 2, a frame of 0.05 seconds adds 0.02, so a leg takes 50 steps
        // or 2.5 seconds. A duration of 0 or less goes straight to the end instead of dividing by
        // it.
        pulse.progress = duration > 0 ? pulse.progress + dt * speed / duration : 1;
        bool back = pulse.stage == Stage::Back;
        QVector3D from = back ? toScale : fromScale;
        QVector3D to = back ? fromScale : toScale;
        float p = float(std::clamp(pulse.progress, 0.0, 1.0));
        Object().localScale = from + (to - from) * p;
        return true;
    }
}

void SettleDecorations::Start() {
    Invoke(
        [this] {
            for (Rotate* swing : swings)
                swing->keepSwinging = false;
            for (ScaleAnimation* pulse : pulses)
                pulse->isRepeatable = false;
        },
        seconds);
}

void WidgetPose::OnEnable() {
    if (item) item->setVisible(true);
}

void WidgetPose::OnDisable() {
    if (item) item->setVisible(false);
}

void WidgetPose::LateUpdate() {
    if (!item) return;
    // Widgets turn clockwise on the screen; scene angles count the other way.
    item->setRotation(-Object().localRotation.toEulerAngles().z());
    // A widget has one scale factor for both directions, so only x is used.
    item->setScale(Object().localScale.x());
}

} // namespace Felt
