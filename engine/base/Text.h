#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine::Text {

std::string Lower(std::string_view s);
std::string_view Trim(std::string_view s);
// Every separator splits, so neighbouring separators give empty parts; there is always one part
// more than separators.
std::vector<std::string_view> Split(std::string_view s, char separator);
// Split at every single space: doubled spaces give empty words.
std::vector<std::string_view> SplitSpaces(std::string_view s);
std::vector<std::string_view> SplitLines(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
// `s` without a leading UTF-8 byte order mark, which text decoding drops before a text is read.
std::string_view WithoutByteOrderMark(std::string_view s);
bool Contains(std::string_view s, std::string_view part);
// Removes every occurrence of `part`.
std::string RemoveAll(std::string_view s, std::string_view part);

// The first few words of a line without allocating: enough for any deal command.
struct Words {
    static constexpr std::size_t capacity = 8;
    std::string_view word[capacity];
    std::size_t count = 0;

    explicit Words(std::string_view s);
    std::string_view operator[](std::size_t i) const {
        return i < count ? word[i] : std::string_view();
    }
};

} // namespace SolitaireEngine::Text
