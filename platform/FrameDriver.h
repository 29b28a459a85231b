#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

namespace Platform {

class Runtime;

// Drives the runtime from the wall clock, about 60 frames a second, and asks the view to redraw.
class FrameDriver : public QObject {
    Q_OBJECT
public:
    FrameDriver(Runtime& runtime, QQuickItem* view);
    void Start();
    void Stop();

private slots:
    void _frame();

private:
    Runtime* runtime;
    QPointer<QQuickItem> view;
    QTimer timer;
    QElapsedTimer clock;
};

// Steps the runtime by exact frames for tests and screenshots: one frame of the fixed step's
// length gives exactly one fixed step and one frame step.
class ManualClock {
public:
    explicit ManualClock(Runtime& runtime) : runtime(&runtime) {}
    void StepFrames(int frames = 1);
    void StepFrames(int frames, double frameLength);
    void StepSeconds(double seconds);

private:
    Runtime* runtime;
};

} // namespace Platform
