#pragma once

#include "platform/Component.h"

#include <QEasingCurve>
#include <QQuaternion>
#include <QVector3D>

#include <functional>

namespace Platform {

// Moves a value over a duration along an easing curve, on the scene's clock (so the manual clock
// steps it too), then calls its completion and removes itself.
class Tween : public Component {
public:
    Tween(double duration, QEasingCurve easing, std::function<void(double)> apply);

    Tween* OnComplete(std::function<void()> fn);
    double Progress() const { return duration > 0 ? elapsed / duration : 1; }
    // A tween that never ends (a decoration's swing) says so, so that it never holds back a
    // screenshot or an advertisement waiting for the scene to rest.
    bool decorative = false;
    bool IsBusy() const override { return !decorative; }
    // A decorative tween still moves something every frame.
    bool NeedsSteps() const override { return true; }
    void Update() override;

    // The value runs from 0 to 1; the helpers below map it onto their target.
    static Tween* Value(SceneObject& target, double duration, std::function<void(double)> apply,
                        QEasingCurve easing = QEasingCurve::OutQuad);
    static Tween* Move(SceneObject& target, QVector3D to, double duration,
                       QEasingCurve easing = QEasingCurve::OutQuad);
    static Tween* Scale(SceneObject& target, QVector3D to, double duration,
                        QEasingCurve easing = QEasingCurve::OutQuad);
    static Tween* Rotate(SceneObject& target, float degrees, double duration,
                         QEasingCurve easing = QEasingCurve::OutQuad);

private:
    double duration;
    double elapsed = 0;
    QEasingCurve easing;
    std::function<void(double)> apply;
    std::function<void()> complete;
};

} // namespace Platform
