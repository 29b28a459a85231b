// libFuzzer target: one input is a game definition and, optionally, a play script for it.
//
//   [class FILE-NAME]   the file name that picks the game class (freecell, pyramid, spider...)
//   definition text
//   [%%                 a line of its own; the play protocol lines follow
//   command lines]
//
// Without a script a short fixed one plays. Besides the sanitizers' findings it stops on a card
// that appears or disappears during play.

#include "PlayProtocol.h"
#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"
#include "engine/game/SolGame.h"
#include "engine/rules/RulesText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

using namespace SolitaireEngine;

namespace {

constexpr std::string_view fixedScript =
    "hints\nmove 6 0 7\nsettle\ndeal\nstep\nclick 1\nautoplay\n"
    "undo\nredo\nundo\nsettle\nverify\nstate\n";
// Keeps one input from running for minutes: the interesting faults show within a few commands.
constexpr int maxCommands = 200;

// Every card of the table, once each; -1 when a card object lies on two piles.
int CardCount(const SolGame& game) {
    std::set<const Card*> seen;
    for (const auto& pile : game.stacks)
        for (const auto& card : pile->cards)
            if (!seen.insert(card.get()).second) return -1;
    return static_cast<int>(seen.size());
}

std::string_view TakeLine(std::string_view& text) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (Utility::SetLogSink(nullptr), true);
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view fileName = "fuzz.txt";
    if (input.starts_with("class ")) fileName = TakeLine(input).substr(6);
    std::string_view definition = input;
    std::string_view script = fixedScript;
    if (std::size_t split = input.find("\n%%\n"); split != std::string_view::npos) {
        definition = input.substr(0, split);
        script = input.substr(split + 4);
    }

    // "newgame 0" draws its seed from the shared generator: start it alike for every input.
    Rand::Instance().Reinitialise(1);
    auto game = SolGame::InstantiateGame(fileName);
    game->LoadText(definition);
    GameInfo info;
    Interpreter::ExtractGameInfo(info, definition);
    if (game->stacks.empty()) return 0;
    game->NewGame(1);
    int cards = CardCount(*game);
    if (cards < 0) __builtin_trap();

    std::ostringstream out;
    FeltCli::PlayProtocol protocol(*game, out);
    for (int n = 0; n < maxCommands && !script.empty(); ++n) {
        const auto* command = protocol.RunLine(TakeLine(script));
        // A deal from another seed may keep other cards: "removecard" after a shuffle finds its
        // card or not. Between deals the count holds across every command.
        bool dealt = command && (command->name == "newgame" || command->name == "restart");
        int now = CardCount(*game);
        if (now < 0 || (!dealt && now != cards)) __builtin_trap();
        cards = now;
        out.str({});
    }

    // The rules text always describes a plain game.
    SolGame plain;
    plain.LoadText(definition);
    plain.NewGame(1);
    (void)RulesText(plain);
    return 0;
}
