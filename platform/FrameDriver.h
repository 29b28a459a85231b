#pragma once

#include "platform/DrawState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

namespace Platform {

class Runtime;

// Drives the runtime from the wall clock, about 60 frames a second, and asks the view to redraw
// when the sprites changed. When the runtime is at rest it stops: it sleeps until the runtime's
// next change is due, input reaches the window, or something wakes the runtime.
class FrameDriver : public QObject {
    Q_OBJECT
public:
    FrameDriver(Runtime& runtime, QQuickItem* view);
    ~FrameDriver() override;
    void Start();
    void Stop();
    bool Sleeping() const { return sleeping; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void _frame();

private:
    void _sleep();
    void _wake();

    Runtime* runtime;
    QPointer<QQuickItem> view;
    QPointer<QObject> watchedWindow;
    QTimer timer;
    // Single shot: the next change due while asleep.
    QTimer alarm;
    QElapsedTimer clock;
    DrawState drawn;
    bool running = false;
    bool sleeping = false;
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
