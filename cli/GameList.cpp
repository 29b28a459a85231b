/*
 * Cuts the text into lines, sorts them and keeps the three-field ones as entries, without copying
 * any characters.
 */
#include "GameList.h"

#include "engine/base/Text.h"

#include <algorithm>

namespace FeltCli {

using SolitaireEngine::Text::Split;

std::vector<GameEntry> ParseGameList(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // A tab sorts before every printable character, so the shorter of the file names "ab" and
    // "abc" comes first.
    std::stable_sort(lines.begin(), lines.end());
    std::vector<GameEntry> entries;
    for (std::string_view line : lines) {
        std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() == 3) entries.push_back({fields[0], fields[1], fields[2]});
    }
    return entries;
}

} // namespace FeltCli
