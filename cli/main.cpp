#include "Commands.h"
#include "Help.h"
#include "engine/base/Utility.h"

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

struct Options {
    bool log = false;
    bool help = false;
    std::optional<int32_t> seed;
    std::vector<std::string> words;
};

int Fail(const std::string& message) {
    std::cerr << "felt-cli: " << message << "\n";
    return usageError;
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
                value = arg.substr(7);
            }
            options.seed = Utility::ParseInt(value);
            if (!options.seed) {
                error = "--seed needs a 32-bit signed integer, not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else {
            options.words.push_back(arg);
        }
    }
    return options;
}

void LogToStandardError(std::string_view entry) {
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

int Run(const std::string& command, const Options& options) {
    const std::size_t arguments = options.words.size() - 1;
    if (command == "list") {
        if (arguments != 0 || options.seed) return Fail("list takes no arguments");
        return RunList(std::cout);
    }
    if (arguments != 1) return Fail(command + " needs exactly one GAME");
    if (command == "rules" && options.seed) return Fail("rules takes no --seed");
    auto source = FindGame(options.words[1]);
    if (!source) return usageError;
    if (command == "rules") return RunRules(*source, std::cout);
    int32_t seed = options.seed.value_or(0);
    if (command == "deal") return RunDeal(*source, seed, std::cout);
    return RunPlay(*source, seed, std::cin, std::cout, isatty(STDIN_FILENO) == 1);
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) return Fail(error + "\nRun 'felt-cli --help' for the commands.");

    if (options->words.empty()) {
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
