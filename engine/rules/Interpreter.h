#pragma once

#include "GameInfo.h"
#include "SolStack.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine {

class Rand;
class SolGame;

// Reads a game definition into a game (its piles, their rules and links) and replays the stored
// deal commands for every new deal. Reading never fails: lines it cannot use are logged and
// skipped.
class Interpreter {
public:
    SolGame* game = nullptr;
    std::vector<std::string> initCommands;

    explicit Interpreter(SolGame* g) : game(g) {}

    bool LoadText(std::string_view text);
    // Without a generator the shuffles draw from the shared one.
    void RunInitCommands(Rand* random);
    static bool ExtractGameInfo(GameInfo& gameInfo, std::string_view text);

    // The pile kind a keyword names; nullptr when none is registered.
    static std::unique_ptr<SolStack> CreatePile(std::string_view keyword);

private:
    using RuleTexts = std::array<std::optional<std::string>, 4>;

    // A deal command read into numbers once, so that a deal replays it without parsing text.
    struct DealCommand {
        enum class Verb : uint8_t { AddDeck, AddSuit, AddCard, RemoveCard, Shuffle, Deal, Unknown };
        Verb verb = Verb::Unknown;
        // False when words are missing or a number is unreadable: the command does nothing.
        bool complete = true;
        // The pile word is no integer: the stock.
        bool onStock = true;
        int pile = -1;
        int to = -1;
        int count = 1;
        int rank = 0;
        Suit suit = Suit::Unknown;
        // -1 leaves the faces alone.
        int8_t open = -1;
        std::size_t text = 0;
    };

    void _addStack(const std::string& ln, const RuleTexts& rules);
    bool _attach(std::string_view ln);
    static DealCommand _parseCommand(std::string_view command);
    void _runCommand(const DealCommand& command, SolStack* stock, Rand* random);
    static Suit _getSuit(std::string_view s);

    std::vector<DealCommand> parsedCommands;
    // The texts parsedCommands were read from; initCommands is public and may change.
    std::vector<std::string> parsedFrom;
};

} // namespace SolitaireEngine
