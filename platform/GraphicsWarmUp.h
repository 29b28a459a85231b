#pragma once

#include <thread>

namespace Platform {

// Sets up OpenGL on a thread of its own while the first scene is being made. On X11 the first
// window spends most of its set-up in Qt's check of whether OpenGL may run on other threads: a
// throwaway context, and before it the loading of the driver (Mesa's software rasteriser brings
// all of LLVM). Qt keeps the answer, so asked here, the window finds it ready.
class GraphicsWarmUp {
public:
    GraphicsWarmUp() = default;
    ~GraphicsWarmUp();
    GraphicsWarmUp(const GraphicsWarmUp&) = delete;
    GraphicsWarmUp& operator=(const GraphicsWarmUp&) = delete;

    // Starts only where Qt Quick will draw with OpenGL through GLX, and only once.
    void Start();
    // Waits for the set-up to end; it must end before anything else on the GUI thread touches
    // OpenGL (a window, a context).
    void Finish();

private:
    std::thread thread;
    bool started = false;
};

} // namespace Platform
