/*
 * Carries out the list, deal, play and rules commands, writing results to the given stream and
 * load errors to standard error. Commands that take a game get it through LoadGame and return 2
 * when it gives null. Play passes input lines to a protocol object working on the same game, and
 * adds prompts, help and table printing for a person.
 */
#include "Commands.h"

#include "GameList.h"
#include "Help.h"
#include "PlayProtocol.h"
#include "engine/rules/RulesText.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

namespace FeltCli {

using namespace SolitaireEngine;

namespace {

// Takes over the empty game and hands it back filled. On failure it prints the reason, destroys
// the game and gives null, so callers need only test the pointer.
std::unique_ptr<SolGame> LoadGame(const GameSource& source, std::unique_ptr<SolGame> game) {
    const std::string& name = source.path.empty() ? source.fileName : source.path;
    if (!LoadDefinition(*game, source)) {
        std::cerr << "felt-cli: cannot read '" << name
                  << "' (unreadable, or beyond the limits of a definition: --log says which)\n";
        return nullptr;
    }
    // Binary data, a text without a game line or one of unknown lines only: an empty table is
    // no game to deal or play.
    if (game->stacks.empty()) {
        std::cerr << "felt-cli: '" << name << "' is not a game: it gives no piles\n";
        return nullptr;
    }
    return game;
}

// The file name picks the game class, so a variant is dealt under its own rules.
std::unique_ptr<SolGame> DealGame(const GameSource& source, int32_t seed) {
    auto game = LoadGame(source, SolGame::InstantiateGame(source.fileName));
    if (game) game->NewGame(seed);
    return game;
}

// One line per pile for a person; a long face-down stock shows as a count.
void PrintTable(SolGame& game, std::ostream& out) {
    for (const auto& pile : game.stacks) {
        // setw holds for one value only, but left and right stay set, so the alignment is put back
        // after the name.
        out << std::right << std::setw(3) << pile->id << ' ' << std::left << std::setw(11)
            << pile->KindName() << std::right;
        // A stock of 24 closed cards prints as "[24 face down]"; three closed cards, or a pile
        // with an open one, print in full.
        if (pile->Count() == 0)
            out << "-";
        else if (pile->Count() > 3 && pile->CountOpenCards() == 0)
            out << "[" << pile->Count() << " face down]";
        else
            out << pile->Print();
        out << '\n';
    }
    out << "moves: " << game.Moves() << (game.IsWon() ? ", won!" : "") << '\n';
}

bool IsOnlyWord(std::string_view line, std::string_view word) {
    auto start = line.find_first_not_of(" \t\r");
    auto end = line.find_last_not_of(" \t\r");
    // For "  quit\r" start is 2 and end is 5, so four characters are compared and match; "quit
    // now" does not. A blank line has no start and stops before substr, which would throw.
    return start != std::string_view::npos && line.substr(start, end - start + 1) == word;
}

} // namespace

int RunList(std::ostream& out) {
    for (const GameEntry& entry : ParseGameList(BuiltInFile("list").value_or("")))
        out << entry.file << '\t' << entry.title << '\t' << entry.type << '\n';
    return 0;
}

int RunDeal(const GameSource& source, int32_t seed, std::ostream& out) {
    auto game = DealGame(source, seed);
    if (!game) return 2;
    out << game->Print();
    return 0;
}

int RunPlay(const GameSource& source, int32_t seed, std::istream& in, std::ostream& out,
            bool interactive) {
    auto game = DealGame(source, seed);
    if (!game) return 2;
    // Declared after the game it works on, so it is destroyed first.
    PlayProtocol protocol(*game, out);
    if (interactive) {
        PrintTable(*game, out);
        out << "Type help for the commands; end with quit or Ctrl-D. Follow-up moves (turning\n"
               "cards up, refills) are played at once here, as the table plays them.\n";
    }
    std::string line;
    while (true) {
        if (interactive) out << "> " << std::flush;
        if (!std::getline(in, line)) break;
        // Without a person at the prompt these words get no special treatment and go to the
        // protocol like other lines.
        if (interactive) {
            if (IsOnlyWord(line, "quit") || IsOnlyWord(line, "exit")) break;
            if (IsOnlyWord(line, "help")) {
                PrintPlayCommands(out);
                continue;
            }
        }
        const PlayProtocol::Command* command = protocol.RunLine(line);
        // The command pointer can be null, so it is tested first. Scripted input skips this block:
        // no queued moves are played here on its behalf.
        if (interactive && command && command->changesTable) {
            game->PlayQueuedMoves();
            PrintTable(*game, out);
        }
    }
    // Ends the prompt's line, so after Ctrl-D the shell starts on a fresh one.
    if (interactive) out << '\n';
    return 0;
}

int RunRules(const GameSource& source, std::ostream& out) {
    // The help text always describes a plain game, whatever variant the file name selects.
    auto game = LoadGame(source, std::make_unique<SolGame>());
    if (!game) return 2;
    // The seed is fixed, so the deal behind the text does not vary between runs.
    game->NewGame(0);
    out << RulesText(*game);
    return 0;
}

} // namespace FeltCli
