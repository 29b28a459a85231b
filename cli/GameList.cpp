#include "GameList.h"

#include <algorithm>

namespace FeltCli {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::vector<GameEntry> ParseGameList(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    std::stable_sort(lines.begin(), lines.end());
    std::vector<GameEntry> entries;
    for (std::string_view line : lines) {
        std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() == 3) entries.push_back({fields[0], fields[1], fields[2]});
    }
    return entries;
}

} // namespace FeltCli
