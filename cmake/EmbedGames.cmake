# Writes a C++ source that holds every file of a folder as bytes, so that a program finds the
# game definitions and the game list wherever it is started from.
#
#   cmake -DGAMES_DIR=<folder> -DOUTPUT=<file.cpp> -P EmbedGames.cmake
#
# The output defines FeltCli::EmbeddedGameFiles() (declared in cli/EmbeddedGames.h), sorted by
# file name. It is rewritten only when its text changes, so an unchanged folder recompiles nothing.

if(NOT GAMES_DIR OR NOT OUTPUT)
    message(FATAL_ERROR "EmbedGames.cmake needs GAMES_DIR and OUTPUT")
endif()

file(GLOB names RELATIVE "${GAMES_DIR}" "${GAMES_DIR}/*")
list(SORT names)

set(arrays "")
set(entries "")
set(count 0)
foreach(name IN LISTS names)
    if(IS_DIRECTORY "${GAMES_DIR}/${name}" OR name MATCHES "^\\.")
        continue()
    endif()
    file(READ "${GAMES_DIR}/${name}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    # Hex bytes rather than a string literal: definitions may hold any character sequence.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(REPLACE "\\" "\\\\" cname "${name}")
    string(REPLACE "\"" "\\\"" cname "${cname}")
    string(APPEND arrays "const unsigned char file${count}[] = {\n    ${bytes}0};\n\n")
    string(APPEND entries "    EmbeddedFile{\"${cname}\", Text(file${count}, ${size})},\n")
    math(EXPR count "${count} + 1")
endforeach()

set(source "// Generated from ${GAMES_DIR} by cmake/EmbedGames.cmake; do not edit.
#include \"EmbeddedGames.h\"

#include <array>

namespace FeltCli {

namespace {

[[maybe_unused]] std::string_view Text(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

${arrays}} // namespace

std::span<const EmbeddedFile> EmbeddedGameFiles() {
    static const std::array<EmbeddedFile, ${count}> files{
${entries}    };
    return files;
}

} // namespace FeltCli
")

file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
