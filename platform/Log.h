#pragma once

#include <QString>

#include <functional>

namespace Platform {

// One diagnostic line to the debug log and standard output. There are no levels.
void Log(const QString& line);

// The table turns the output off while it plays; captured lines still reach a sink.
void SetLogEnabled(bool enabled);
bool LogEnabled();

// Tests capture lines here; an empty function restores the default output.
void SetLogSink(std::function<void(const QString&)> sink);

} // namespace Platform
