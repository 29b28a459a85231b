/*
 * Prints the usage text and the help of single commands from one static table, which also decides
 * what counts as a command. Which extra sections a command's help gets depends mostly on the words
 * found in its synopsis. The commands of play come from the protocol's own table, so the help
 * follows any change made there.
 */
#include "Help.h"

#include "PlayProtocol.h"

#include <iomanip>

namespace FeltCli {

namespace {

// The synopsis is more than display text: PrintCommandHelp searches it to choose the sections to
// add.
struct CommandHelp {
    std::string_view name;
    std::string_view synopsis;
    std::string_view text;
};

constexpr std::string_view gameText =
    "GAME is the id of a built-in game (see 'felt-cli list'; the file name without \".txt\")\n"
    "or the path of a game definition file. The file name picks the game class.\n";

constexpr std::string_view seedText =
    "  --seed N   deal from seed N, a 32-bit signed integer or the same bits from 0 to\n"
    "             4294967295; 0 (the default) deals at random\n";

// The rows appear in this order in the usage text. A new row is accepted by IsCommand at once, so
// Run in main.cpp needs a branch for it too: a one-argument command it does not test for ends up
// in play.
constexpr CommandHelp commands[] = {
    {"list", "felt-cli list",
     "Prints the built-in game list, sorted, one game per line: file, title and type,\n"
     "separated by tabs.\n"},
    {"deal", "felt-cli deal GAME [--seed N]", "Deals the game and prints the table.\n"},
    {"play", "felt-cli play GAME [--seed N]",
     "Deals the game without printing it, then reads commands from standard input, one per\n"
     "line, and answers each on standard output: true or false unless said otherwise, or\n"
     "\"error: \" and a reason for a bad command. Blank lines are ignored; end of input ends\n"
     "the game. P and T are pile ids, I a card's position in its pile from 0 at the bottom.\n"
     "At a terminal the table is shown after every change, follow-up moves are played at\n"
     "once, and help lists the commands.\n"},
    {"solve",
     "felt-cli solve GAME (--seed N | --seeds A-B [--jobs N]) [--budget NODES] [--memory MB]",
     "Decides the deal: won, lost (every reachable position was searched) or unknown (the\n"
     "node budget or the memory ran out). With --seed: the verdict, the nodes searched and,\n"
     "for a won deal, the play commands that win it, one per line, to feed to\n"
     "'felt-cli play GAME --seed N'. With --seeds: one line per seed (seed, verdict, nodes,\n"
     "milliseconds), then the counts as \"won W lost L unknown U\".\n"
     "  --budget NODES  positions to expand at most (default 500000)\n"
     "  --memory MB     memory for the search (default 256)\n"
     "  --jobs N        deals solved at once (default 1)\n"},
    {"rules", "felt-cli rules GAME",
     "Prints the rules of the game as the help screen words them.\n"},
};

// The result points into the static table and stays valid for the whole run; null means that no
// name matches exactly, case included.
const CommandHelp* Find(std::string_view name) {
    for (const CommandHelp& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace

bool IsCommand(std::string_view command) {
    return Find(command) != nullptr;
}

void PrintUsage(std::ostream& out) {
    out << "Usage: felt-cli [--log] COMMAND [ARGUMENTS]\n\n"
           "Deals and plays the patience games of Felt from the command line.\n\n"
           "Commands:\n";
    for (const CommandHelp& c : commands)
        out << "  " << c.synopsis << '\n';
    out << '\n'
        << gameText
        << "\nOptions:\n"
           "  --log      write the engine's log to standard error, one entry per line\n"
           "  --help     show this help, or with a command, that command's help\n";
}

bool PrintCommandHelp(std::string_view command, std::ostream& out) {
    const CommandHelp* c = Find(command);
    if (!c) return false;
    out << "Usage: " << c->synopsis << "\n\n" << c->text;
    // The synopsis of rules contains GAME and gets this paragraph; that of list does not.
    if (c->synopsis.find("GAME") != std::string_view::npos) out << '\n' << gameText;
    // This also matches inside "--seeds", but the text is printed once however often the synopsis
    // of solve mentions a seed.
    if (c->synopsis.find("--seed") != std::string_view::npos) out << "\nOptions:\n" << seedText;
    if (c->name == "play") {
        out << "\nCommands:\n";
        PrintPlayCommands(out);
    }
    return true;
}

void PrintPlayCommands(std::ostream& out) {
    // The width holds for one item, so it is set again in each row, while the adjustment stays on
    // the stream and is put back to right. Width 13 leaves two blanks after "canmove P I", the
    // longest usage with 11 characters; a longer one would not be cut but would push its
    // description out of line.
    for (const PlayProtocol::Command& c : PlayProtocol::Commands())
        out << "  " << std::left << std::setw(13) << c.usage << std::right << c.description << '\n';
}

} // namespace FeltCli
