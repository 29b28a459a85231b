// Runs the GoogleTest cases inside a Qt application on the offscreen platform, drawn by the
// software renderer, without audio, whoever starts the binary.
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void DefaultEnvironment(const char* name, const char* value) {
    if (qgetenv(name).isEmpty()) qputenv(name, value);
}

} // namespace

int main(int argc, char* argv[]) {
    DefaultEnvironment("QT_QPA_PLATFORM", "offscreen");
    DefaultEnvironment("QT_QUICK_BACKEND", "software");
    qputenv("FELT_AUDIO", "off");
    QStandardPaths::setTestModeEnabled(true);
    // Tests outside a data folder of their own leave decoded pictures here, not in a shared cache.
    QTemporaryDir cache;
    if (qgetenv("FELT_CACHE_DIR").isEmpty()) qputenv("FELT_CACHE_DIR", cache.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
