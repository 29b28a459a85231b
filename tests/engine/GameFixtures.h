#pragma once

// Helpers shared by the game tests: log capture, small games built from definition texts, and a
// plain Klondike.

#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace FeltGameTests {

using namespace SolitaireEngine;

// Collects every log entry while it lives; the sink it replaced is put back afterwards.
class LogCapture {
public:
    LogCapture() {
        previous = Utility::SetLogSink([this](std::string_view e) { entries.emplace_back(e); });
    }
    ~LogCapture() { Utility::SetLogSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // Position of the first entry starting with `prefix`, or -1.
    int IndexOf(std::string_view prefix) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (std::string_view(entries[i]).starts_with(prefix)) return static_cast<int>(i);
        return -1;
    }
    void Clear() { entries.clear(); }

    std::vector<std::string> entries;

private:
    Utility::LogSink previous;
};

// Switches the log off while it lives, for tests that play thousands of moves.
class QuietLog {
public:
    QuietLog() { previous = Utility::SetLogSink(nullptr); }
    ~QuietLog() { Utility::SetLogSink(std::move(previous)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    Utility::LogSink previous;
};

// A plain game loaded from `text` and dealt with `seed`.
inline std::unique_ptr<SolGame> DealGame(std::string_view text, int32_t seed = 1) {
    QuietLog quiet;
    auto game = std::make_unique<SolGame>();
    game->LoadText(text);
    game->NewGame(seed);
    return game;
}

// Card notations of a pile, bottom to top, "??" for a face-down card.
inline std::string Cards(const SolGame& game, int pile) {
    return game.StackAt(pile)->Print();
}

// Plays the queue to its end; gives the number of records played.
inline int Settle(SolGame& game) {
    int played = 0;
    while (played < 100000 && game.HasQueuedMoves())
        ++played;
    return played;
}

// Draw one, unlimited redeals. Piles: 0 stock, 1 waste, 2-5 foundations, 6-12 tableaus.
inline constexpr std::string_view klondikeText = R"(game Klondike
type packer
size 7 4

build allownone
move allownone
stock 0 0
build allownone
move topcardonly
waste 1 0 horizontal showcards:1

build ascending samesuit startace
move topcardonly
win ascending samesuit totalcards:13
foundation 3 0
foundation 4 0
foundation 5 0
foundation 6 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
tableau 2 1
tableau 3 1
tableau 4 1
tableau 5 1
tableau 6 1

attach 1 to 0
adddeck 0 closed
shuffle 0
deal 0 to 6 1 open
deal 0 to 7 1
deal 0 to 7 1 open
deal 0 to 8 2
deal 0 to 8 1 open
deal 0 to 9 3
deal 0 to 9 1 open
deal 0 to 10 4
deal 0 to 10 1 open
deal 0 to 11 5
deal 0 to 11 1 open
deal 0 to 12 6
deal 0 to 12 1 open
)";

} // namespace FeltGameTests
