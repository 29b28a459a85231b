#pragma once

#include "engine/game/SolGame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FeltCli {

// Where a game definition comes from: a file named on the command line, or the collection
// compiled into felt-cli.
struct GameSource {
    // The definition's file name without folders; it picks the game class.
    std::string fileName;
    // Empty for a built-in game.
    std::string path;
    std::string_view builtInText;
};

// An argument naming an existing file is a path; otherwise it must be a built-in game id (a
// file name of the collection without ".txt").
std::optional<GameSource> LocateGame(const std::string& argument);

// Loads the definition into `game`; false when the file cannot be read.
bool LoadDefinition(SolitaireEngine::SolGame& game, const GameSource& source);

// A file of the collection by its name ("list", "klondike.txt").
std::optional<std::string_view> BuiltInFile(std::string_view fileName);

// The ids of the built-in games, sorted.
std::vector<std::string> BuiltInGameIds();

} // namespace FeltCli
