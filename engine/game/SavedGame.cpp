/*
 * Turns a game in progress into lines of text and back. Write puts the header first, then one
 * keyed line per value, ending with the encoded piles. Read runs in two stages: it checks the
 * header, fingerprint and numbers before it touches the game, then deals from the saved seed and
 * compares the saved piles with that deal. Only a position that passes is applied, and the
 * counters are set last because dealing resets them.
 */
#include "SavedGame.h"

#include "SolGame.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace SolitaireEngine::SavedGame {

namespace {

// Every line is a key and its values, separated by single spaces.
using Lines = std::map<std::string, std::string, std::less<>>;

// "seed 42" becomes key "seed" with value "42". A line without a space gets an empty value, and a
// repeated key keeps its last value.
Lines _lines(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t space = line.find(' ');
        std::string key(line.substr(0, space));
        lines[key] = space == std::string_view::npos ? std::string() : line.substr(space + 1);
    }
    return lines;
}

// An empty value succeeds and adds nothing. A failure can leave the numbers read so far in `out`.
template <class T> bool _numbers(std::string_view values, std::vector<T>& out) {
    const char* p = values.data();
    const char* end = p + values.size();
    while (p < end) {
        T value{};
        auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc()) return false;
        out.push_back(value);
        p = next;
        if (p < end && *p++ != ' ') return false;
    }
    return true;
}

// Demands exactly one number, and leaves `out` alone on failure.
template <class T> bool _number(const Lines& lines, std::string_view key, T& out) {
    auto it = lines.find(key);
    std::vector<T> values;
    if (it == lines.end() || !_numbers<T>(it->second, values) || values.size() != 1) return false;
    out = values.front();
    return true;
}

// The cards of a position by value, face state aside.
std::vector<int32_t> _deck(const History::State& state) {
    std::vector<int32_t> cards;
    for (int32_t value : state)
        if (value < History::pileMarker) cards.push_back(value % 1000);
    std::sort(cards.begin(), cards.end());
    return cards;
}

// One marker per pile, in pile order, each followed by real cards only.
bool _wellFormed(const History::State& state, size_t piles) {
    size_t seen = 0;
    for (int32_t value : state) {
        if (value >= History::pileMarker) {
            if (value - History::pileMarker != int32_t(seen)) return false;
            ++seen;
            continue;
        }
        if (seen == 0 || value < 0) return false;
        Card card(value);
        // The value must survive the trip through Card unchanged, so a number that merely
        // resembles a card is refused.
        if (!card.IsValid() || card.GetHash() != value) return false;
    }
    return seen == piles;
}

std::vector<Talon*> _talons(SolGame& game) {
    return game.FindStacks<Talon>();
}

} // namespace

uint64_t Fingerprint(std::string_view definition) {
    // FNV-1a: stable across builds and platforms, unlike std::hash.
    uint64_t hash = 1469598103934665603ull;
    // Reading bytes as unsigned keeps those above 127 from depending on the platform's char sign.
    for (unsigned char c : definition) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Write(SolGame& game, std::string_view definition) {
    std::string text(header);
    text += "\ndefinition " + std::to_string(Fingerprint(definition));
    text += "\nseed " + std::to_string(game.CurrentSeed());
    text += "\nmoves " + std::to_string(game.Moves());
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", double(game.Time()));
    text += "\ntime ";
    text += time;
    // Without a talon the key stands alone, which reads back as an empty list.
    text += "\nredeals";
    for (Talon* talon : _talons(game))
        text += ' ' + std::to_string(talon->reshuffleCount);
    text += "\nstate";
    for (int32_t value : game.history.Encode())
        text += ' ' + std::to_string(value);
    text += '\n';
    return text;
}

bool Read(SolGame& game, std::string_view definition, std::string_view text, std::string& why) {
    if (text.substr(0, text.find('\n')) != header) {
        why = "not a saved game of this version";
        return false;
    }
    Lines lines = _lines(text);
    uint64_t fingerprint = 0;
    if (!_number(lines, "definition", fingerprint) || fingerprint != Fingerprint(definition)) {
        why = "the game's definition has changed";
        return false;
    }
    int32_t seed = 0;
    int moves = 0;
    float time = 0;
    std::vector<int32_t> redeals;
    History::State state;
    auto redealLine = lines.find("redeals");
    auto stateLine = lines.find("state");
    // The two end() tests must precede the dereferences further on. Writing the time test as a
    // negation also rejects NaN.
    if (!_number(lines, "seed", seed) || !_number(lines, "moves", moves) ||
        !_number(lines, "time", time) || redealLine == lines.end() || stateLine == lines.end() ||
        !_numbers(redealLine->second, redeals) || !_numbers(stateLine->second, state) ||
        moves < 0 || !(time >= 0)) {
        why = "a line is missing or unreadable";
        return false;
    }
    game.NewGame(seed);
    std::vector<Talon*> talons = _talons(game);
    // Equal sizes here keep the `redeals[i]` lookup below in range.
    if (!_wellFormed(state, game.stacks.size()) || redeals.size() != talons.size() ||
        _deck(state) != _deck(game.history.Encode())) {
        why = "the position does not fit the deal";
        return false;
    }
    // Apply must follow the checks, since it replaces the fresh deal they compare against.
    game.history.Apply(state);
    for (size_t i = 0; i < talons.size(); ++i)
        talons[i]->reshuffleCount = std::max(0, redeals[i]);
    if (game.CheckWin()) {
        why = "the game was already won";
        return false;
    }
    game.Resume(moves, time);
    return true;
}

} // namespace SolitaireEngine::SavedGame
