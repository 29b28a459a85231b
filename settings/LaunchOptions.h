#pragma once

#include <QString>

#include <cstdint>

#include <optional>

namespace Felt {

// What the command line asked for. The table reads the game and seed when it starts; the options
// live in the application context (AppContext::launch).
struct LaunchOptions {
    QString screenshotFile;
    int width = 0;
    int height = 0;
    QString scene;
    // Frames to run before a screenshot; 0 runs until the scene is idle.
    int frames = 0;
    QString game;
    std::optional<int32_t> seed;
    bool reportStartup = false;
    // Where preferences and saved games live for this run; empty means the player's own folder,
    // except for a screenshot or a start-up report, which run on a throwaway one.
    QString dataFolder;
    // The advertising provider ("none", "house"); empty leaves it to the stored setting.
    QString ads;
    // Shows the frame time on every screen, whatever the stored setting.
    bool showFps = false;
    // The table plays by itself, a move at a time, and says each move on standard output.
    bool autoplay = false;
};

} // namespace Felt
