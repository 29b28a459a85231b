#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/Screenshot.h"
#include "platform/Resources.h"
#include "screens/SceneNames.h"
#include "settings/LaunchOptions.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("felt"));
    QGuiApplication::setOrganizationName(QStringLiteral("Felt"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("felt.org"));

    Felt::LaunchOptions& options = Felt::LaunchOptions::Current();
    QString error;
    if (!Felt::ParseCommandLine(QGuiApplication::arguments(), options, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.startsWith(QLatin1String("Usage")) ? 0 : 2;
    }
    if (!options.game.isEmpty() &&
        !Platform::Resources::Exists(QStringLiteral("games/") +
                                     QString(options.game).remove(QStringLiteral(".txt")))) {
        std::fprintf(stderr, "felt: no game named %s (see resources/games/list)\n",
                     qPrintable(options.game));
        return 2;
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
