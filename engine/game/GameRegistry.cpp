/*
 * Creates a game variant from its class name: a fixed table pairs each name with a factory
 * function, and the lookup calls the one that matches.
 */
#include "GameRegistry.h"

#include "SolGame.h"
#include "SolGame_freecell.h"
#include "SolGame_pyramid.h"
#include "SolGame_spider.h"

#include <utility>

namespace SolitaireEngine {

namespace {

using Factory = std::unique_ptr<SolGame> (*)();

// Gives each variant a factory of the same signature, so plain function pointers fit one table.
template <class T> std::unique_ptr<SolGame> Make() {
    return std::make_unique<T>();
}

// One line per variant class.
const std::pair<std::string_view, Factory> registry[] = {
    {"SolGame_freecell", &Make<SolGame_freecell>},
    {"SolGame_pyramid", &Make<SolGame_pyramid>},
    {"SolGame_spider", &Make<SolGame_spider>},
};

} // namespace

std::unique_ptr<SolGame> CreateRegisteredGame(std::string_view className) {
    for (const auto& [name, make] : registry)
        if (make && name == className) return make();
    return nullptr;
}

} // namespace SolitaireEngine
