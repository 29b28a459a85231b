#pragma once

#include <cstdint>

namespace Platform {

// The clock every scene reads. It lives as long as the runtime, across scene loads.
struct Time {
    // Seconds since the runtime started, advanced once per frame.
    double time = 0;
    // Length of the last frame.
    double deltaTime = 0;
    // The fixed step; physics-like steps run this often whatever the frame rate.
    double fixedDeltaTime = 0.02;
    // Seconds of fixed steps run so far.
    double fixedTime = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
};

} // namespace Platform
