/*
 * Reads the command line, checks it against the chosen command and hands over to the code that
 * lists, deals, plays, solves or explains a game. ParseOptions collects options and words without
 * regard to the command; Run then refuses combinations that do not fit, before it looks up the
 * game. Results go to standard output and complaints to standard error. The status that Run
 * returns becomes the exit status of the process.
 */
#include "Commands.h"
#include "Help.h"
#include "Solve.h"
#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace FeltCli;
using SolitaireEngine::Utility;

namespace {

// Exit status of every usage error and of a game that cannot be found or read.
constexpr int usageError = 2;

// An empty optional means that the option was not given, which differs from a value of zero:
// "--seed 0" counts as a seed when Run checks what solve needs. words holds the command first and
// its arguments after it.
struct Options {
    bool log = false;
    bool help = false;
    std::optional<int32_t> seed;
    std::optional<std::pair<int32_t, int32_t>> seeds;
    std::optional<int64_t> budget;
    std::optional<int32_t> jobs;
    std::optional<int32_t> memory;
    std::vector<std::string> words;
};

// Gives the exit status back so that callers can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "felt-cli: " << message << "\n";
    return usageError;
}

// "A-B" with A <= B, each a 32-bit signed integer; a leading minus belongs to A.
std::optional<std::pair<int32_t, int32_t>> ParseSeedRange(const std::string& text) {
    // The search starts at index 1 to pass over a leading minus: "3-7" splits into 3 and 7, and
    // "-5--2" at index 2 into -5 and -2.
    std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) return std::nullopt;
    auto a = Utility::ParseInt(text.substr(0, dash));
    auto b = Utility::ParseInt(text.substr(dash + 1));
    if (!a || !b || *a > *b) return std::nullopt;
    return std::pair{*a, *b};
}

// A whole number of at least 1.
std::optional<int64_t> ParseCount(const std::string& text) {
    // Eighteen digits stay below 10^18 and fit in 64 bits, so the loop cannot overflow. Leading
    // zeros count towards the limit.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1) return std::nullopt;
    return value;
}

// Reads the value of option `name` at argv[i] (as "--name V" or "--name=V"); empty when the
// argument is not this option.
std::optional<std::string> OptionValue(int argc, char** argv, int& i, std::string_view name,
                                       std::string& error) {
    std::string arg = argv[i];
    // The equals sign belongs to the prefix, so an option whose name merely begins with this one
    // does not match.
    std::string prefix = std::string(name) + "=";
    if (arg.starts_with(prefix)) return arg.substr(prefix.size());
    if (arg != name) return std::nullopt;
    if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        // An empty string rather than no value, so that the caller takes the option as found and
        // stops; the error is already set.
        return std::string();
    }
    // Advancing i consumes the value, so the caller's loop does not read it again. A value may
    // therefore begin with a minus, as in "--seeds -5-3".
    return std::string(argv[++i]);
}

// The options of solve: a seed range and the search's limits.
bool ParseSolveOption(int argc, char** argv, int& i, Options& options, std::string& error,
                      bool& matched) {
    // Two answers leave this function: the return value is false on a bad value, and matched is
    // false when the argument is none of these options. An unrelated argument thus gives true with
    // matched false, and the caller goes on to test it.
    matched = true;
    if (auto v = OptionValue(argc, argv, i, "--seeds", error)) {
        options.seeds = ParseSeedRange(*v);
        if (!options.seeds) error = "--seeds needs A-B, two 32-bit signed integers, A <= B";
    } else if (auto b = OptionValue(argc, argv, i, "--budget", error)) {
        options.budget = ParseCount(*b);
        if (!options.budget) error = "--budget needs a number of nodes, at least 1";
    } else if (auto j = OptionValue(argc, argv, i, "--jobs", error)) {
        auto n = ParseCount(*j);
        if (!n || *n > 1024)
            error = "--jobs needs a number from 1 to 1024";
        else
            options.jobs = static_cast<int32_t>(*n);
    } else if (auto mb = OptionValue(argc, argv, i, "--memory", error)) {
        auto n = ParseCount(*mb);
        // The limit of 1048576 megabytes fits in 32 bits, and the later conversion to bytes gives
        // at most 2^40.
        if (!n || *n > (1 << 20))
            error = "--memory needs a number of megabytes, at least 1";
        else
            options.memory = static_cast<int32_t>(*n);
    } else {
        matched = false;
    }
    // Parsing ends at the first error, so the string is empty on entry and its content tells
    // whether this option failed.
    return error.empty();
}

// The options may stand anywhere after the program name.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seed" || arg.starts_with("--seed=")) {
            std::string value;
            if (arg == "--seed") {
                if (i + 1 >= argc) {
                    error = "--seed needs a number";
                    return std::nullopt;
                }
                value = argv[++i];
            } else {
                // Seven is the length of "--seed=".
                value = arg.substr(7);
            }
            // A repeated option replaces the earlier value, so "--seed 1 --seed 2" deals from 2.
            options.seed = SolitaireEngine::Rand::ParseSeed(value);
            if (!options.seed) {
                error = "--seed needs a number from -2147483648 to 4294967295, not '" + value + "'";
                return std::nullopt;
            }
        } else if (bool matched = false;
                   !ParseSolveOption(argc, argv, i, options, error, matched)) {
            return std::nullopt;
        } else if (matched) {
            continue;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else {
            // Takes the command, its arguments and also a lone "-", which the length test above
            // keeps from being an option.
            options.words.push_back(arg);
        }
    }
    return options;
}

void LogToStandardError(std::string_view entry) {
    // Written by length, because a string_view need not end in a null character.
    std::fwrite(entry.data(), 1, entry.size(), stderr);
    std::fputc('\n', stderr);
}

std::optional<GameSource> FindGame(const std::string& name) {
    auto source = LocateGame(name);
    if (!source)
        std::cerr << "felt-cli: no game '" << name
                  << "': neither a built-in game (see 'felt-cli list') nor an existing file\n";
    return source;
}

// Expects words to begin with a known command, which main has checked. The checks of the options
// come before FindGame, so a wrong combination is reported even if the game does not exist either.
int Run(const std::string& command, const Options& options) {
    // words holds at least the command, so the unsigned subtraction cannot wrap.
    const std::size_t arguments = options.words.size() - 1;
    if (command == "list") {
        if (arguments != 0 || options.seed) return Fail("list takes no arguments");
        return RunList(std::cout);
    }
    if (arguments != 1) return Fail(command + " needs exactly one GAME");
    bool solving = command == "solve";
    if (!solving && (options.seeds || options.budget || options.jobs || options.memory))
        return Fail("--seeds, --budget, --jobs and --memory belong to solve");
    // The two sides are equal when both options are given or neither is, and solve refuses both
    // cases.
    if (solving && options.seed.has_value() == options.seeds.has_value())
        return Fail("solve needs either --seed N or --seeds A-B");
    if (solving && options.jobs && !options.seeds) return Fail("--jobs goes with --seeds");
    if (command == "rules" && options.seed) return Fail("rules takes no --seed");
    auto source = FindGame(options.words[1]);
    if (!source) return usageError;
    if (command == "rules") return RunRules(*source, std::cout);
    if (solving) {
        SolveOptions solve;
        // Zero stands for an option not given and cannot clash with a real value, since ParseCount
        // refuses 0.
        solve.budget = static_cast<uint64_t>(options.budget.value_or(0));
        solve.memoryMegabytes = static_cast<std::size_t>(options.memory.value_or(0));
        solve.jobs = options.jobs.value_or(1);
        if (options.seeds)
            return RunSolveRange(*source, options.seeds->first, options.seeds->second, solve,
                                 std::cout);
        return RunSolve(*source, *options.seed, solve, std::cout);
    }
    // Without --seed this becomes 0, which asks for a random deal.
    int32_t seed = options.seed.value_or(0);
    if (command == "deal") return RunDeal(*source, seed, std::cout);
    // Reached for play, the one command left. Only standard input decides whether a person is
    // present: commands fed from a pipe get plain answers even when the output is a terminal.
    return RunPlay(*source, seed, std::cin, std::cout, isatty(STDIN_FILENO) == 1);
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before any input or output on the standard streams. It separates their buffers
    // from those of C stdio.
    std::ios::sync_with_stdio(false);
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) return Fail(error + "\nRun 'felt-cli --help' for the commands.");

    if (options->words.empty()) {
        // Help that was asked for is a result and succeeds; the same text after a missing command
        // goes to standard error with status 2.
        if (options->help) {
            PrintUsage(std::cout);
            return 0;
        }
        PrintUsage(std::cerr);
        return usageError;
    }
    const std::string& command = options->words[0];
    if (!IsCommand(command))
        return Fail("unknown command '" + command + "'\nRun 'felt-cli --help' for the commands.");
    // Handled before Run checks the arguments, so "felt-cli rules --help" works without a GAME.
    if (options->help) {
        PrintCommandHelp(command, std::cout);
        return 0;
    }

    // The engine logs to standard output by default, which would mix with the results.
    if (options->log)
        Utility::SetLogSink(LogToStandardError);
    else
        Utility::SetLogSink({});
    int status = Run(command, *options);
    std::cout.flush();
    return status;
}
