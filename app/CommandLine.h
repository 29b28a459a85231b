#pragma once

#include "settings/LaunchOptions.h"

#include <QString>
#include <QStringList>

namespace Felt {

// Reads the arguments into `options`; on a bad argument gives false and an error text.
bool ParseCommandLine(const QStringList& arguments, LaunchOptions& options, QString& error);

} // namespace Felt
