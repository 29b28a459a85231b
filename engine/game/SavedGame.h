#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace SolitaireEngine {

class SolGame;

// A game in progress as a few lines of text: the deal's seed, the counters, the stock's redeals
// and the position in the history's state format. It names a fingerprint of the definition it
// was played with, so a definition changed since then is noticed instead of misread.
namespace SavedGame {

inline constexpr std::string_view header = "felt saved game 1";

std::string Write(SolGame& game, std::string_view definition);

// Deals `game` (loaded from `definition`) with the saved seed and puts the saved position on
// the table. False, with the reason in `why`, for a text of another format, another
// definition, a position that the deal's cards do not make up, or a finished game; the caller
// then deals afresh, whatever the game was left holding.
bool Read(SolGame& game, std::string_view definition, std::string_view text, std::string& why);

uint64_t Fingerprint(std::string_view definition);

} // namespace SavedGame

} // namespace SolitaireEngine
