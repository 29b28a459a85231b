#pragma once

#include "settings/LaunchOptions.h"

#include <QString>
#include <QStringList>

namespace Felt {

struct CommandLineResult {
    enum class Outcome { Run, Help, Invalid };
    Outcome outcome = Outcome::Run;
    // The help text, or what is wrong with the arguments.
    QString text;
    // Options unknown to felt were given; they may be Qt's own (-platform and the like), which the
    // GUI application takes out of its arguments.
    bool unknownOptions = false;
};

// Reads the arguments into `options`, which it changes only when the outcome is Run.
CommandLineResult ParseCommandLine(const QStringList& arguments, LaunchOptions& options);

// Whether the game list names `game` (a file name, with or without ".txt").
bool IsListedGame(const QString& game);

} // namespace Felt
