#pragma once

#include <QString>

namespace Felt {

class AppWindow;

// Runs the open scene on the manual clock for `frames` frames (0: until it is idle, at most ten
// seconds of frames), renders it and saves a PNG. Gives false when the image cannot be made.
bool TakeScreenshot(AppWindow& app, int frames, const QString& file);

// After the first frame is on screen, prints the monotonic time and the resident memory for
// tools/measure-startup, then quits.
void ReportStartupAndQuit(AppWindow& app);

} // namespace Felt
