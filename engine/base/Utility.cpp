/*
 * Parses and formats numbers, holds the replaceable log, and implements the two visitors behind
 * ReflectObject and PrintObject. An object hands its named fields either to a Reflector, which
 * fills them from a rule text, or to a Printer, which gathers them into one log entry. Rule
 * integers pass through ReadNamedInteger and then ParseInt. The log sink is the only state kept
 * between calls.
 */
#include "Utility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace SolitaireEngine {

namespace {

Utility::LogSink& Sink() {
    // Built on first use, so logging already works from the constructors of other static objects.
    static Utility::LogSink sink = Utility::StandardOutput;
    return sink;
}

} // namespace

void Utility::StandardOutput(std::string_view entry) {
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fputc('\n', stdout);
}

int32_t Utility::Lerp(int32_t from, int32_t to, float percent) {
    // Subtracting as unsigned keeps the wrap defined: from INT32_MIN to INT32_MAX the difference
    // becomes -1.
    auto difference = static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
    float value = static_cast<float>(difference) * percent + static_cast<float>(from);
    // Converting NaN or an out-of-range float to an integer is undefined, so those cases leave
    // before the cast. The upper limit is written as 2^31 because INT32_MAX has no exact float.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void Utility::Log(std::string_view entry) {
    // Calling an empty std::function throws, so a switched-off log has to be tested for here.
    if (auto& sink = Sink()) sink(entry);
}

Utility::LogSink Utility::SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

bool Utility::LogEnabled() {
    return static_cast<bool>(Sink());
}

std::optional<int32_t> Utility::ParseInt(std::string_view text) {
    // from_chars accepts '-' but not '+', so a plus is dropped first. Looking at the next
    // character keeps "+-5" from being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so comparing `end` rejects "12a"; a
    // value beyond 32 bits shows up in `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> Utility::ParseFloat(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    // Only plain decimals: from_chars alone would also take exponents, "inf" and "nan".
    std::size_t digits = 0, points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (!(c == '-' && i == 0))
            return std::nullopt;
    }
    // Texts such as "-", "." or "1.2.3" pass the character check above and are refused here.
    if (digits == 0 || points > 1) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Utility::FormatFloat(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<int32_t> Utility::ReadNamedInteger(std::string_view rules, std::string_view name) {
    std::size_t start;
    std::string spaced = " ";
    spaced += name;
    if (auto at = rules.find(spaced); at != std::string_view::npos)
        start = at + spaced.size();
    else
        start = name.size();
    if (start > rules.size()) return std::nullopt;
    std::string_view value = rules.substr(start);
    // The setting ends at the next space, and the number lies between its first two colons. For
    // "draw" in "deal draw:3:1 open" the value is cut to ":3:1", then "3:1", then "3".
    value = value.substr(0, value.find(' '));
    auto colon = value.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    value.remove_prefix(colon + 1);
    return ParseInt(value.substr(0, value.find(':')));
}

void Utility::Reflector::Flag(std::string_view name, bool& field) {
    // A mention only switches the flag on; without one the field keeps its value.
    if (rules.find(name) != std::string_view::npos) field = true;
}

void Utility::Reflector::Integer(std::string_view name, int32_t& field) {
    // When no space precedes the name, ReadNamedInteger assumes the name opens the text, so its
    // presence is established first. An unreadable number leaves the field as it was.
    if (rules.find(name) == std::string_view::npos) return;
    if (auto v = ReadNamedInteger(rules, name)) field = *v;
}

void Utility::Printer::Flag(std::string_view name, bool& field) {
    if (!field) return;
    text += name;
    text += '\n';
}

void Utility::Printer::Integer(std::string_view name, int32_t& field) {
    if (field == -1) return;
    text += name;
    text += '=';
    text += std::to_string(field);
    text += '\n';
}

} // namespace SolitaireEngine
