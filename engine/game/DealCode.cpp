/*
 * Turns a game name and a 32-bit seed into a short code and back. Encode writes the game's 15-bit
 * id, a check symbol over id and seed, then the seed's base-32 digits. Decode reads that layout
 * back, recomputes the check, and finds the game by hashing each listed name, since an id cannot
 * be turned back into a name. Both directions share the alphabet, GameId and _check, so changing
 * one of these breaks codes already given out.
 */
#include "DealCode.h"

#include <cctype>

namespace SolitaireEngine {

namespace {

constexpr std::string_view symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int gameSymbols = 3;
constexpr int gameBits = 5 * gameSymbols;
// Game, check and at most seven seed symbols (35 bits hold any 32-bit seed).
constexpr std::size_t shortest = gameSymbols + 2;
constexpr std::size_t longest = gameSymbols + 1 + 7;

std::string_view _baseName(std::string_view game) {
    if (game.size() > 4 && game.substr(game.size() - 4) == ".txt") game.remove_suffix(4);
    return game;
}

// Mixes every bit of game and seed into the check symbol, so a single mistyped symbol, or two
// symbols swapped, is caught but for one time in 32.
uint32_t _check(uint32_t game, uint32_t seed) {
    uint64_t h = (uint64_t{game} << 32 | seed) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return uint32_t(h & 31);
}

// The symbol's value, or -1. Letters that players confuse with digits read as those digits.
int _value(char c) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    std::size_t at = symbols.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

} // namespace

uint32_t DealCode::GameId(std::string_view game) {
    uint32_t h = 2166136261u;
    for (char c : _baseName(game)) {
        h ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        h *= 16777619u;
    }
    // Folds the higher bits onto the low 15 so that they count too; the result fits three symbols.
    return (h ^ (h >> gameBits)) & ((1u << gameBits) - 1);
}

std::string DealCode::Encode(std::string_view game, int32_t seed) {
    const uint32_t id = GameId(game);
    // Negative seeds travel as their unsigned bit pattern: -1 becomes 4294967295, written as
    // 3ZZZZZZ.
    const auto s = static_cast<uint32_t>(seed);
    std::string plain;
    for (int i = gameSymbols - 1; i >= 0; --i)
        plain += symbols[(id >> (5 * i)) & 31];
    plain += symbols[_check(id, s)];
    std::string digits;
    // Lowest five bits first, each put in front: 100 is 3 * 32 + 4 and gives "34". The empty test
    // makes seed 0 yield one digit.
    for (uint32_t v = s; digits.empty() || v != 0; v >>= 5)
        digits.insert(digits.begin(), symbols[v & 31]);
    plain += digits;
    std::string code;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && i % 4 == 0) code += '-';
        code += plain[i];
    }
    return code;
}

DealCode::Decoded DealCode::Decode(std::string_view code, const std::vector<std::string>& games) {
    Decoded out;
    std::vector<int> values;
    for (char c : code) {
        if (c == '-' || c == ' ') continue;
        int v = _value(c);
        if (v < 0) {
            out.error = std::string("\"") + c + "\" is not used in deal codes";
            return out;
        }
        values.push_back(v);
    }
    // Must precede the fixed-position reads below, which need at least five values.
    if (values.size() < shortest || values.size() > longest) {
        out.error = "A deal code has " + std::to_string(shortest) + " to " +
                    std::to_string(longest) + " letters and digits";
        return out;
    }
    uint32_t id = 0;
    for (int i = 0; i < gameSymbols; ++i)
        id = id << 5 | uint32_t(values[i]);
    // Seven symbols carry 35 bits, so a 64-bit sum lets the range test see an excess instead of
    // wrapping.
    uint64_t seed = 0;
    for (std::size_t i = gameSymbols + 1; i < values.size(); ++i)
        seed = seed << 5 | uint64_t(values[i]);
    if (seed > UINT32_MAX) {
        out.error = "The deal number of this code is too large";
        return out;
    }
    if (uint32_t(values[gameSymbols]) != _check(id, uint32_t(seed))) {
        out.error = "This code has a typing mistake";
        return out;
    }
    if (seed == 0) {
        out.error = "This code names no deal";
        return out;
    }
    // If two listed names share an id, the earlier one wins.
    for (const std::string& game : games)
        if (GameId(game) == id) {
            out.game = game;
            out.seed = static_cast<int32_t>(uint32_t(seed));
            return out;
        }
    out.error = "This code is for a game that is not in this collection";
    return out;
}

} // namespace SolitaireEngine
