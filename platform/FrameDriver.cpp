#include "platform/FrameDriver.h"

#include "platform/Runtime.h"

#include <cmath>

namespace Platform {

FrameDriver::FrameDriver(Runtime& rt, QQuickItem* v) : runtime(&rt), view(v) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(16);
    connect(&timer, &QTimer::timeout, this, &FrameDriver::_frame);
}

void FrameDriver::Start() {
    clock.start();
    timer.start();
}

void FrameDriver::Stop() {
    timer.stop();
}

void FrameDriver::_frame() {
    double dt = clock.nsecsElapsed() / 1e9;
    clock.restart();
    runtime->Tick(dt);
    if (view) view->update();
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
    StepFrames(int(std::lround(seconds / step)), step);
}

} // namespace Platform
