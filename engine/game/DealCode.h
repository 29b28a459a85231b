#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine {

// A short code for one deal of one game, for players to share: three symbols name the game, one
// checks the rest, then the seed, all in Crockford's base 32 (no I, L, O or U, so nothing reads
// as another symbol). Small seeds, which the banks of winnable deals hold, give short codes.
class DealCode {
public:
    struct Decoded {
        // The game's file name as the caller listed it, and the deal's seed.
        std::string game;
        int32_t seed = 0;
        // What is wrong with the code, for the player; empty when it names a deal.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Groups of four symbols joined by "-". `game` is a file name, with or without ".txt".
    static std::string Encode(std::string_view game, int32_t seed);
    // Reads a code as a player types it: any case, with or without dashes and spaces, and O, I
    // and L taken for 0, 1 and 1. Only a game of `games` is recognised.
    static Decoded Decode(std::string_view code, const std::vector<std::string>& games);
    // The number the code gives a game, from its name alone, so codes outlive changes to the list.
    static uint32_t GameId(std::string_view game);
};

} // namespace SolitaireEngine
