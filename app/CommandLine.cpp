#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace Felt {

bool ParseCommandLine(const QStringList& arguments, LaunchOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Felt: patience card games"));
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a PNG of the scene and quit."),
                                  QStringLiteral("FILE"));
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WxH."),
                            QStringLiteral("WxH"));
    QCommandLineOption scene(QStringLiteral("scene"), QStringLiteral("Scene to start."),
                             QStringLiteral("NAME"));
    QCommandLineOption frames(QStringLiteral("frames"),
                              QStringLiteral("Frames before the screenshot (default: until idle)."),
                              QStringLiteral("N"));
    QCommandLineOption game(QStringLiteral("game"), QStringLiteral("Game to play."),
                            QStringLiteral("ID"));
    QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Deal seed."),
                            QStringLiteral("N"));
    QCommandLineOption report(QStringLiteral("report-startup"),
                              QStringLiteral("Print first-frame time and memory, then quit."));
    parser.addOptions({screenshot, size, scene, frames, game, seed, report});
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        error = parser.helpText();
        return false;
    }
    options.screenshotFile = parser.value(screenshot);
    options.scene = parser.value(scene);
    options.game = parser.value(game);
    options.reportStartup = parser.isSet(report);
    if (parser.isSet(size)) {
        auto m =
            QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(parser.value(size));
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1) {
            error = QStringLiteral("--size wants WxH, for example 1280x720");
            return false;
        }
        options.width = m.captured(1).toInt();
        options.height = m.captured(2).toInt();
    }
    bool ok = true;
    if (parser.isSet(frames)) {
        options.frames = parser.value(frames).toInt(&ok);
        if (!ok || options.frames < 0 || options.frames > 100000) {
            error = QStringLiteral("--frames wants a count from 0 to 100000");
            return false;
        }
    }
    if (parser.isSet(seed)) {
        quint32 value = parser.value(seed).toUInt(&ok);
        if (!ok) {
            error = QStringLiteral("--seed wants a number from 0 to 4294967295");
            return false;
        }
        options.seed = value;
    }
    return true;
}

} // namespace Felt
