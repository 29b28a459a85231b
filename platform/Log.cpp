/*
 * Sends each diagnostic line to an installed sink or else, while output is enabled, to standard
 * output as UTF-8.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Platform {

namespace {
bool logEnabled = true;
// Built on first use, so it is ready even for code that runs during static initialisation.
std::function<void(const QString&)>& _sink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
} // namespace

void Log(const QString& line) {
    if (_sink()) {
        _sink()(line);
        return;
    }
    if (!logEnabled) return;
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SetLogEnabled(bool enabled) {
    logEnabled = enabled;
}
bool LogEnabled() {
    return logEnabled;
}
void SetLogSink(std::function<void(const QString&)> sink) {
    _sink() = std::move(sink);
}

} // namespace Platform
