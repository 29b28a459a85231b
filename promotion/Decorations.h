#pragma once

#include "platform/Component.h"

#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QVector3D>

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Felt {

// Turns objects continuously: `ClockWise` about the forward axis, `AntiClockWise` about the
// back axis, both at `speed` degrees per second.
class RotationAnimation : public Platform::Component {
public:
    Platform::SceneObject* ClockWise = nullptr;
    Platform::SceneObject* AntiClockWise = nullptr;
    float speed = 50;

    void Update() override;
    bool NeedsSteps() const override { return speed != 0 && (ClockWise || AntiClockWise); }
};

// Swings its object to `finalAngle` and back to rest, one second each way, for as long as it
// lives.
class Rotate : public Platform::Component {
public:
    QVector3D finalAngle;
    QEasingCurve ease{QEasingCurve::InOutSine};
    QVector3D currentTargetAngle;
    // Cleared, the swing ends the next time it comes back to rest.
    bool keepSwinging = true;

    void Start() override;

private:
    void _rotateTo(QVector3D angle);
};

struct ScaleData {
    float time = 0;
    QVector3D scale{1, 1, 1};
};

// Key-frame scaling: tweens to each key frame's scale over its time, in order, forever. Without
// key frames it does nothing.
class Scale : public Platform::Component {
public:
    std::vector<ScaleData> scaleDatas;
    int currentIndex = 0;

    void Start() override;
    void ScaleObj();
};

// A scale pulse from `fromScale` to `toScale`: once per enabling, or there and back for as long
// as `isRepeatable` holds at the start of a cycle. A scaling lasts duration / speed seconds.
class ScaleAnimation : public Platform::Component {
public:
    bool playScaleAnimations = true;
    bool scaleOnlyOnce = false;
    float duration = 5;
    QVector3D fromScale{1, 1, 1};
    QVector3D toScale{1, 1, 1};
    bool isRepeatable = false;
    float speed = 2;
    // The last one created; none once it is gone.
    static ScaleAnimation* instance;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Pulse {
        enum class Stage { Begin, Once, There, Back };
        Stage stage = Stage::Begin;
        double progress = 0;
    };
    void _startPulse();
    bool _pulseStep(Pulse& pulse);
};

// Lets the decorations of a screen move for `seconds` after the screen starts, then brings them
// to rest: a swing ends back at rest, a pulse after its way back. A screen nobody touches then
// costs nothing to show.
class SettleDecorations : public Platform::Component {
public:
    float seconds = 12;
    // Decorations of the same scene, which outlive this component's wait.
    std::vector<Rotate*> swings;
    std::vector<ScaleAnimation*> pulses;

    void Start() override;
};

// Shows its object's turn and scale on a widget, and the object's active state as the widget's
// visibility, so decorations written for scene objects move widgets too.
class WidgetPose : public Platform::Component {
public:
    explicit WidgetPose(QQuickItem* widget = nullptr) : item(widget) {}
    QPointer<QQuickItem> item;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace Felt
