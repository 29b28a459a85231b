#pragma once

// Collects the diagnostic log entries written while it lives, one string per Utility::Log call,
// and puts the previous sink back when it goes away.

#include "engine/base/Utility.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace FeltTest {

class LogCapture {
public:
    LogCapture() {
        previous = SolitaireEngine::Utility::SetLogSink(
            [this](std::string_view entry) { entries.emplace_back(entry); });
    }
    ~LogCapture() { SolitaireEngine::Utility::SetLogSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Clear() { entries.clear(); }
    bool Contains(std::string_view entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // Position of the first entry starting with `prefix`, or -1.
    int IndexOf(std::string_view prefix) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (std::string_view(entries[i]).starts_with(prefix)) return static_cast<int>(i);
        return -1;
    }
    int CountOf(std::string_view entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }

    std::vector<std::string> entries;

private:
    SolitaireEngine::Utility::LogSink previous;
};

// Switches the log off while it lives (for tests that log a lot and check nothing of it).
class LogSilence {
public:
    LogSilence() { previous = SolitaireEngine::Utility::SetLogSink({}); }
    ~LogSilence() { SolitaireEngine::Utility::SetLogSink(std::move(previous)); }
    LogSilence(const LogSilence&) = delete;
    LogSilence& operator=(const LogSilence&) = delete;

private:
    SolitaireEngine::Utility::LogSink previous;
};

} // namespace FeltTest
