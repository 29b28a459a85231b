// The baseline for tools/measure-startup: an empty Qt Quick window that reports its first frame
// and its memory the same way `felt --report-startup` does. With --stay it stays open (the CPU
// share of a window at rest).
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    bool stay = app.arguments().contains(QStringLiteral("--stay"));
    QQuickView view;
    view.resize(1280, 800);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [stay] {
            static bool reported = false;
            if (reported || stay) return;
            reported = true;
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("first-frame-monotonic-ns %lld\n", ts.tv_sec * 1000000000LL + ts.tv_nsec);
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    QTimer::singleShot(1000, [] {
                        QFile status(QStringLiteral("/proc/self/status"));
                        long kib = -1;
                        if (status.open(QIODevice::ReadOnly))
                            for (const QByteArray& line : status.readAll().split('\n'))
                                if (line.startsWith("VmRSS:"))
                                    kib = line.mid(6).trimmed().split(' ').value(0).toLong();
                        std::printf("rss-kib %ld\n", kib);
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    view.show();
    return app.exec();
}
