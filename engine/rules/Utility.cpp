/*
 * Sends log lines to one replaceable sink, turns numbers into text and back, and reads or prints
 * the named fields that piles pass to a visitor. The Reflector fills fields from a rules text of
 * space-separated name:value words, through ReadNamedInteger and ParseInt. The Printer writes
 * fields out as name=value lines.
 */
#include "Utility.h"

#include <charconv>
#include <cstdio>

namespace SolitaireEngine {

namespace {

void StandardOutput(std::string_view entry) {
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fputc('\n', stdout);
}

// A function-local static is built on first use, so logging during another file's static
// initialisation still finds a sink.
Utility::LogSink& Sink() {
    static Utility::LogSink sink = StandardOutput;
    return sink;
}

} // namespace

void Utility::Log(std::string_view entry) {
    // An empty sink turns logging off.
    if (auto& sink = Sink()) sink(entry);
}

void Utility::SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

bool Utility::LogEnabled() {
    return static_cast<bool>(Sink());
}

std::optional<int32_t> Utility::ParseInt(std::string_view text) {
    // from_chars rejects a leading plus, so one is dropped; "+-5" keeps its plus and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "12x" fails, as does a number outside int32_t.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> Utility::ParseFloat(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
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
    // Without a spaced match the name is taken to open the text, unchecked: "id" on "showcards:3"
    // would yield 3. Callers must first make sure the name occurs.
    if (start > rules.size()) return std::nullopt;
    std::string_view value = rules.substr(start);
    value = value.substr(0, value.find(' '));
    auto colon = value.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    value.remove_prefix(colon + 1);
    return ParseInt(value.substr(0, value.find(':')));
}

void Utility::Reflector::Flag(std::string_view name, bool& field) {
    if (rules.find(name) != std::string_view::npos) field = true;
}

void Utility::Reflector::Integer(std::string_view name, int32_t& field) {
    // An absent name or unreadable number leaves the field's default.
    if (rules.find(name) == std::string_view::npos) return;
    if (auto v = ReadNamedInteger(rules, name)) field = *v;
}

void Utility::Printer::Flag(std::string_view name, bool& field) {
    if (!field) return;
    text += name;
    text += '\n';
}

void Utility::Printer::Integer(std::string_view name, int32_t& field) {
    // -1, the default of showCards and maxRedeals, is left out; 0 is printed.
    if (field == -1) return;
    text += name;
    text += '=';
    text += std::to_string(field);
    text += '\n';
}

} // namespace SolitaireEngine
