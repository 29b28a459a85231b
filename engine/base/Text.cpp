/*
 * Small text helpers that keep no state. Trim, the splitters, WithoutByteOrderMark and Words hand
 * back views into the caller's characters, so that text must outlive the results, while Lower and
 * RemoveAll build new strings. SplitSpaces and SplitLines are both Split with a fixed separator,
 * and Words runs the same scan into a fixed array.
 */
#include "Text.h"

#include <algorithm>

namespace SolitaireEngine::Text {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string Lower(std::string_view s) {
    std::string out(s);
    // Only A to Z change and no locale is consulted, so the bytes of multi-byte UTF-8 characters
    // pass through untouched.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = s.find(separator, start);
        // The tail is a part even when empty: "a,,b," split at ',' gives "a", "", "b" and "".
        if (end == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> SplitSpaces(std::string_view s) {
    return Split(s, ' ');
}

std::vector<std::string_view> SplitLines(std::string_view s) {
    // A '\r' before the newline stays at the end of its line.
    return Split(s, '\n');
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}

std::string_view WithoutByteOrderMark(std::string_view s) {
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    return s;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

std::string RemoveAll(std::string_view s, std::string_view part) {
    std::string out;
    out.reserve(s.size());
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(part, start);
        // An empty `part` would match at `start` forever without moving on, so it ends the loop
        // and the text comes back whole.
        if (at == std::string_view::npos || part.empty()) {
            out.append(s.substr(start));
            return out;
        }
        out.append(s.substr(start, at - start));
        start = at + part.size();
    }
}

Words::Words(std::string_view s) {
    std::size_t start = 0;
    // Words past the eighth are dropped, and the eighth still ends at its own space.
    while (count < capacity) {
        std::size_t end = s.find(' ', start);
        if (end == std::string_view::npos) {
            word[count++] = s.substr(start);
            return;
        }
        word[count++] = s.substr(start, end - start);
        start = end + 1;
    }
}

} // namespace SolitaireEngine::Text
