#pragma once

#include <string_view>
#include <vector>

namespace FeltCli {

// One line of the game list; the views point into the list's text.
struct GameEntry {
    std::string_view file;
    std::string_view title;
    std::string_view type;
};

// The lines are sorted as whole texts before they are parsed, so the entries come in file name
// order; a line that is not exactly three tab-separated fields is skipped. Lines end at line feeds
// only: a carriage return stays in the last field.
std::vector<GameEntry> ParseGameList(std::string_view text);

} // namespace FeltCli
