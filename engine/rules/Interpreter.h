#pragma once

#include "GameInfo.h"
#include "SolStack.h"

#include <array>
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

    void _AddStack(const std::string& ln, const RuleTexts& rules);
    bool _Attach(std::string_view ln);
    void _RunCommand(std::string_view command, Rand* random);
    SolStack* _PileWord(std::string_view word) const;
    static Suit _GetSuit(std::string_view s);
};

} // namespace SolitaireEngine
