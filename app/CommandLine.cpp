/*
 * Turns the program's arguments into launch options with Qt's command-line parser, then checks the
 * values for form, range and conflicts. What is read collects in a local value that replaces the
 * caller's options after the last check. Each early return carries either the help text or a
 * message for the user.
 */
#include "app/CommandLine.h"

#include "engine/cards/Rand.h"
#include "settings/GameList.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

namespace Felt {

CommandLineResult ParseCommandLine(const QStringList& arguments, LaunchOptions& options) {
    using Outcome = CommandLineResult::Outcome;
    // Leaves unknownOptions false, which makes the error final: main prints it at once instead of
    // parsing again after Qt has taken out its own options.
    auto invalid = [](const QString& text) {
        return CommandLineResult{Outcome::Invalid, text, false};
    };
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
    QCommandLineOption deal(QStringLiteral("deal"),
                            QStringLiteral("Deal to play, by its code (the game and the seed)."),
                            QStringLiteral("CODE"));
    QCommandLineOption report(QStringLiteral("report-startup"),
                              QStringLiteral("Print first-frame time and memory, then quit."));
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Folder for preferences and saved games (default: "
                                              "FELT_DATA_DIR, else the player's own)."),
                               QStringLiteral("DIR"));
    QCommandLineOption ads(QStringLiteral("ads"),
                           QStringLiteral("Advertising provider: none or house (placeholders)."),
                           QStringLiteral("NAME"));
    QCommandLineOption fps(QStringLiteral("fps"), QStringLiteral("Show the frame time."));
    QCommandLineOption autoplay(
        QStringLiteral("autoplay"),
        QStringLiteral("The table plays by itself (a hinted move or a deal at a time) and prints "
                       "each move."));
    parser.addOptions(
        {screenshot, size, scene, frames, game, seed, deal, report, dataDir, ads, fps, autoplay});
    // parse() returns false where process() would end the program, so the caller decides what to
    // do. An unknown option sets the flag, because a second parse may succeed once the GUI
    // application has removed it.
    if (!parser.parse(arguments))
        return {Outcome::Invalid, parser.errorText(), !parser.unknownOptionNames().isEmpty()};
    // Help comes before the value checks, so "--help --size 0x0" still prints the help; an unknown
    // option has already returned above.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // The parser names the running application's binary, or none before it exists; the
        // usage line names the program these arguments were given to.
        QString text = parser.helpText();
        const QLatin1String usage("Usage: ");
        qsizetype end = text.indexOf(QLatin1String(" [options]"));
        // The name lies between the end of "Usage: ", position 7, and the start of " [options]".
        // With /usr/bin/felt as the first argument the line becomes "Usage: felt [options]". A
        // text of another shape, or one with no name in that place, stays as it is.
        if (!arguments.isEmpty() && text.startsWith(usage) && end > usage.size())
            text.replace(usage.size(), end - usage.size(), QFileInfo(arguments[0]).fileName());
        return {Outcome::Help, text, false};
    }
    LaunchOptions read;
    // value() gives an empty string for an option that was not given, so empty means "not given"
    // for these texts, and the ads test below lets it pass.
    read.screenshotFile = parser.value(screenshot);
    read.scene = parser.value(scene);
    read.game = parser.value(game);
    read.reportStartup = parser.isSet(report);
    read.dataFolder = parser.value(dataDir);
    read.ads = parser.value(ads);
    if (!read.ads.isEmpty() && read.ads != QLatin1String("none") &&
        read.ads != QLatin1String("house"))
        return invalid(QStringLiteral("--ads wants none or house"));
    read.showFps = parser.isSet(fps);
    read.autoplay = parser.isSet(autoplay);
    if (parser.isSet(size)) {
        // Five digits a side, at most 99999, keep toInt from overflowing. The pattern alone would
        // accept 0x600, so the tests for less than 1 reject a zero side.
        auto m =
            QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(parser.value(size));
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
            return invalid(QStringLiteral("--size wants WxH, for example 1280x720"));
        read.width = m.captured(1).toInt();
        read.height = m.captured(2).toInt();
    }
    bool ok = true;
    if (parser.isSet(frames)) {
        // toInt clears ok for text that is no number or does not fit an int. Zero is valid:
        // TakeScreenshot then runs until the scene is idle.
        read.frames = parser.value(frames).toInt(&ok);
        if (!ok || read.frames < 0 || read.frames > 100000)
            return invalid(QStringLiteral("--frames wants a count from 0 to 100000"));
    }
    if (parser.isSet(seed)) {
        read.seed = SolitaireEngine::Rand::ParseSeed(parser.value(seed).toStdString());
        if (!read.seed)
            return invalid(QStringLiteral("--seed wants a number from -2147483648 to 4294967295"));
    }
    // A deal code carries both game and seed, so either option beside it is refused even if the
    // two agree. The assignments below therefore overwrite nothing the user gave.
    if (parser.isSet(deal)) {
        if (parser.isSet(game) || parser.isSet(seed))
            return invalid(QStringLiteral("--deal names the game and the seed: give it alone"));
        GameList::DealOfCode found = GameList::FindDeal(parser.value(deal));
        if (!found.error.isEmpty()) return invalid(QStringLiteral("--deal: ") + found.error);
        read.game = found.game;
        read.seed = found.seed;
    }
    // The only write to the caller's options. main passes the application's shared launch options
    // here, so an earlier write could leave them half changed by a bad argument. The empty result
    // that follows means Run.
    options = read;
    return {};
}

bool IsListedGame(const QString& game) {
    return GameList::IsListed(game);
}

} // namespace Felt
