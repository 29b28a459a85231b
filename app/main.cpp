#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/Screenshot.h"
#include "platform/Services.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Help goes to standard output and succeeds; a wrong argument goes to standard error.
int _answer(const Felt::CommandLineResult& line) {
    bool help = line.outcome == Felt::CommandLineResult::Outcome::Help;
    std::fprintf(help ? stdout : stderr, "%s\n", qPrintable(line.text));
    return help ? 0 : 2;
}

bool _namesNoGame(const Felt::LaunchOptions& options) {
    if (options.game.isEmpty() || Felt::IsListedGame(options.game)) return false;
    std::fprintf(stderr, "felt: no game named %s (see resources/games/list)\n",
                 qPrintable(options.game));
    return true;
}

// Without a display Qt's platform plugin aborts with a long message; say what to do instead.
bool _hasNoDisplay() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool _needsThrowawayData(const Felt::LaunchOptions& options) {
    return options.dataFolder.isEmpty() && qEnvironmentVariableIsEmpty("FELT_DATA_DIR") &&
           (!options.screenshotFile.isEmpty() || options.reportStartup);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Read before the GUI application exists, so help and argument errors need no display.
    Felt::LaunchOptions& options = Felt::AppContext::Current().launch;
    Felt::CommandLineResult line = Felt::ParseCommandLine(arguments, options);
    using Outcome = Felt::CommandLineResult::Outcome;
    if (line.outcome != Outcome::Run && !line.unknownOptions) return _answer(line);
    if (line.outcome == Outcome::Run && _namesNoGame(options)) return 2;
    if (_hasNoDisplay()) {
        std::fprintf(
            stderr, "felt: no display (DISPLAY and WAYLAND_DISPLAY are unset). Play in a terminal "
                    "with felt-cli play klondike, or take a picture with QT_QPA_PLATFORM=offscreen "
                    "felt --screenshot FILE.png\n");
        return 2;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("felt"));
    QGuiApplication::setOrganizationName(QStringLiteral("Felt"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("felt.org"));
    if (line.outcome != Outcome::Run) {
        // The application has taken its own options out of its arguments; what is left must be
        // ours.
        line = Felt::ParseCommandLine(QGuiApplication::arguments(), options);
        if (line.outcome != Outcome::Run) return _answer(line);
        if (_namesNoGame(options)) return 2;
    }
    // A screenshot or a start-up report must not read or change the player's own store.
    std::unique_ptr<QTemporaryDir> throwaway;
    if (_needsThrowawayData(options)) {
        throwaway = std::make_unique<QTemporaryDir>();
        Platform::SetDataFolder(throwaway->path());
    } else if (!options.dataFolder.isEmpty()) {
        Platform::SetDataFolder(options.dataFolder);
    }
    int width = options.width > 0 ? options.width : 1280;
    int height = options.height > 0 ? options.height : 800;
    // A game named on the command line opens at the table.
    QString scene = !options.scene.isEmpty() ? options.scene
                    : options.game.isEmpty() ? Felt::SceneNames::menu
                                             : Felt::SceneNames::game;

    Felt::AppWindow window(width, height);
    window.Open(scene);
    if (!options.screenshotFile.isEmpty()) {
        window.Window().show();
        if (!Felt::TakeScreenshot(window, options.frames, options.screenshotFile)) {
            std::fprintf(stderr, "felt: could not save %s\n", qPrintable(options.screenshotFile));
            return 1;
        }
        return 0;
    }
    if (options.reportStartup) Felt::ReportStartupAndQuit(window);
    window.Window().show();
    window.StartRealTime();
    return app.exec();
}
