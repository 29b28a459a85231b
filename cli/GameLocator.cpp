/*
 * Resolves a command-line argument to a game source, trying the file system before the embedded
 * collection, and loads a definition from whichever was found. The path member carries that choice
 * from LocateGame to LoadDefinition: filled for a file, empty for embedded text.
 */
#include "GameLocator.h"

#include "EmbeddedGames.h"

#include <filesystem>
#include <system_error>

namespace FeltCli {

namespace {

constexpr std::string_view definitionSuffix = ".txt";

bool IsDefinitionFile(std::string_view name) {
    // The strict comparison refuses a bare ".txt", which would give an empty id.
    return name.size() > definitionSuffix.size() && name.ends_with(definitionSuffix);
}

} // namespace

std::optional<std::string_view> BuiltInFile(std::string_view fileName) {
    for (const EmbeddedFile& file : EmbeddedGameFiles())
        if (file.name == fileName) return file.text;
    return std::nullopt;
}

std::vector<std::string> BuiltInGameIds() {
    std::vector<std::string> ids;
    for (const EmbeddedFile& file : EmbeddedGameFiles())
        if (IsDefinitionFile(file.name))
            ids.emplace_back(file.name.substr(0, file.name.size() - definitionSuffix.size()));
    return ids;
}

std::optional<GameSource> LocateGame(const std::string& argument) {
    std::error_code error;
    std::filesystem::path path(argument);
    // With the error_code a failed lookup gives false instead of an exception, and the argument is
    // then tried as an id.
    if (!argument.empty() && std::filesystem::is_regular_file(path, error))
        return GameSource{path.filename().string(), argument, {}};

    // An id names a definition only, never another file of the collection such as the list.
    if (argument.empty() || argument.find('/') != std::string::npos) return std::nullopt;
    std::string fileName = argument + std::string(definitionSuffix);
    if (auto text = BuiltInFile(fileName)) return GameSource{fileName, {}, *text};
    return std::nullopt;
}

bool LoadDefinition(SolitaireEngine::SolGame& game, const GameSource& source) {
    if (source.path.empty()) return game.LoadText(source.builtInText);
    return game.LoadFile(source.path);
}

} // namespace FeltCli
