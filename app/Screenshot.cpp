/*
 * Saves a picture of the open scene after stepping the runtime by hand, or reports start-up cost
 * from the first swapped frame. The picture is finished when its function returns. The report only
 * installs a callback, so the window must be shown and the event loop run afterwards.
 */
#include "app/Screenshot.h"

#include "app/AppWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace Felt {

namespace {

constexpr double frameLength = 1.0 / 60;
// 600 frames of 1/60 s make ten seconds of scene time; a scene still busy then is drawn as it
// stands.
constexpr int idleLimit = 600;

long _residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   51234 kB" loses its six-character label and gives 51234; -1 means
    // no figure was found.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

long long _monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

} // namespace

bool TakeScreenshot(AppWindow& app, int frames, const QString& file) {
    Platform::Runtime& runtime = app.GetRuntime();
    int ran = 0;
    // Idle needs two quiet frames: a switch requested in one frame starts its fade in the next.
    int quiet = 0;
    while (frames > 0 ? ran < frames : (quiet < 2 && ran < idleLimit)) {
        QCoreApplication::processEvents();
        runtime.Tick(frameLength);
        ++ran;
        Platform::Scene* scene = runtime.CurrentScene();
        // A busy frame or a missing scene resets the count: idle, busy, idle, idle gives 1, 0, 1,
        // 2 and stops after the fourth frame.
        quiet = scene && !scene->IsBusy() ? quiet + 1 : 0;
    }
    QCoreApplication::processEvents();
    app.View().update();
    QImage image = app.Window().grabWindow();
    if (image.isNull()) return false;
    return image.save(file, "PNG");
}

void ReportStartupAndQuit(AppWindow& app) {
    // The direct connection takes the time in the thread that swaps, without waiting for the main
    // loop. The queued call then moves to the application's thread, whose event loop runs the
    // timer.
    QObject::connect(
        &app.Window(), &QQuickWindow::frameSwapped, &app.Window(),
        [] {
            static bool reported = false;
            if (reported) return;
            reported = true;
            std::printf("first-frame-monotonic-ns %lld\n", _monotonicNs());
            // Memory once the first frames have settled (lazy loads, audio start).
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    QTimer::singleShot(1000, [] {
                        std::printf("rss-kib %ld\n", _residentKiB());
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace Felt
