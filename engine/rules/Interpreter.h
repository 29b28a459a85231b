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
// deal commands for every new deal. Lines it cannot use are logged and skipped; only a text beyond
// the limits below is refused as a whole.
class Interpreter {
public:
    // Far above any real game, low enough that no text can make a deal, a move or a hint slow or
    // exhaust memory.
    struct Limits {
        static constexpr std::size_t textBytes = 1 << 20;
        static constexpr std::size_t lineBytes = 4 << 10;
        static constexpr int piles = 1000;
        static constexpr int cards = 20 * 52;
        static constexpr int commands = 10000;
        static constexpr int links = 10000;
    };

    SolGame* game = nullptr;
    std::vector<std::string> initCommands;

    explicit Interpreter(SolGame* g) : game(g) {}

    // False, with a log entry and nothing read, for a text beyond the limits.
    bool LoadText(std::string_view text);
    // Logs why a definition is refused, in the one form every refusal takes.
    static void LogRefusal(std::string_view reason);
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

    // The reason a text breaks the limits; empty when it keeps them.
    static std::string _limitBroken(std::string_view text);
    void _addStack(const std::string& ln, const RuleTexts& rules);
    bool _attach(std::string_view ln);
    // Pile `into` refills from `from` and both refill: would the chain of refills lead back?
    bool _closesRefillCycle(const SolStack& from, const SolStack& into) const;
    static DealCommand _parseCommand(std::string_view command);
    void _runCommand(const DealCommand& command, SolStack* stock, Rand* random);
    // The pile's place in the game's list.
    std::size_t _position(const SolStack& pile) const;
    // Turns the cards a face word of an earlier command still owes its face.
    void _applyFaces(SolStack& pile);
    static Suit _getSuit(std::string_view s);

    std::vector<DealCommand> parsedCommands;
    // The texts parsedCommands were read from; initCommands is public and may change.
    std::vector<std::string> parsedFrom;
    // A face word turns every card of its pile; turning them all on every command would make a
    // deal quadratic in its cards. Each pile notes the face owed by its `count` lowest cards
    // instead, and the cards turn once, when a command needs them in place or the deal ends.
    struct OwedFace {
        int8_t open = -1;
        int count = 0;
    };
    std::vector<OwedFace> owedFaces;
};

} // namespace SolitaireEngine
