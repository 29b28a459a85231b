/*
 * Steps the runtime from a repeating timer and stops that timer while the runtime is at rest. Each
 * frame passes on the real time elapsed, requests a redraw if the picture changed, then may go to
 * sleep. The alarm or the runtime's onWake ends the sleep, and window input arrives through the
 * latter. ManualClock ticks the runtime directly, with lengths given by the caller.
 */
#include "platform/FrameDriver.h"

#include "platform/Runtime.h"

#include <QEvent>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace Platform {

FrameDriver::FrameDriver(Runtime& rt, QQuickItem* v) : runtime(&rt), view(v) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(16);
    connect(&timer, &QTimer::timeout, this, &FrameDriver::_frame);
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.setSingleShot(true);
    connect(&alarm, &QTimer::timeout, this, [this] {
        // Waking first restarts the frame timer; the frame may then put it to sleep again.
        _wake();
        _frame();
    });
    runtime->onWake = [this] { _wake(); };
}

FrameDriver::~FrameDriver() {
    // The callback holds this and must not outlive it.
    runtime->onWake = nullptr;
    if (watchedWindow) watchedWindow->removeEventFilter(this);
}

void FrameDriver::Start() {
    if (view && view->window() && !watchedWindow) {
        watchedWindow = view->window();
        watchedWindow->installEventFilter(this);
    }
    running = true;
    sleeping = false;
    clock.start();
    timer.start();
}

void FrameDriver::Stop() {
    running = false;
    timer.stop();
    alarm.stop();
}

bool FrameDriver::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Resize:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The widgets' own handlers change the scene too (a button, a list, a toggle).
        runtime->Wake();
        break;
    default:
        break;
    }
    // Events are only observed here and still reach their receivers.
    return QObject::eventFilter(watched, event);
}

void FrameDriver::_frame() {
    // After a sleep this includes the time slept, since _wake leaves the clock running.
    double dt = clock.nsecsElapsed() / 1e9;
    clock.restart();
    runtime->Tick(dt);
    if (view && drawn.Changed(runtime->CurrentScene(), view->size())) view->update();
    if (runtime->AtRest()) _sleep();
}

void FrameDriver::_sleep() {
    if (sleeping) return;
    sleeping = true;
    timer.stop();
    double next = runtime->NextChangeTime();
    // With no known next change, only onWake ends the sleep.
    if (!std::isfinite(next)) return;
    double wait = std::max(0.0, next - runtime->GetTime().time);
    // Rounded up so as not to fire early: 0.0123 s becomes 13 ms. The one hour cap keeps the value
    // within int.
    alarm.start(int(std::min(std::ceil(wait * 1000), 3600000.0)));
}

void FrameDriver::_wake() {
    if (!running || !sleeping) return;
    sleeping = false;
    alarm.stop();
    timer.start();
}

void ManualClock::StepFrames(int frames) {
    StepFrames(frames, runtime->GetTime().fixedDeltaTime);
}

void ManualClock::StepFrames(int frames, double frameLength) {
    for (int i = 0; i < frames; ++i)
        runtime->Tick(frameLength);
}

void ManualClock::StepSeconds(double seconds) {
    double step = runtime->GetTime().fixedDeltaTime;
    // Rounds to whole frames: 0.035 s at a step of 0.02 runs two.
    StepFrames(int(std::lround(seconds / step)), step);
}

} // namespace Platform
