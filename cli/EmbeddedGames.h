#pragma once

#include <span>
#include <string_view>

namespace FeltCli {

// A file of resources/games/ as it was when felt-cli was built.
struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};

// Every file of the collection, sorted by name; generated at build time.
std::span<const EmbeddedFile> EmbeddedGameFiles();

} // namespace FeltCli
