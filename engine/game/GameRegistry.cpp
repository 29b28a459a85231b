#include "GameRegistry.h"

#include "SolGame.h"

#include <utility>

namespace SolitaireEngine {

namespace {

using Factory = std::unique_ptr<SolGame> (*)();

template <class T> std::unique_ptr<SolGame> Make() {
    return std::make_unique<T>();
}

// One line per variant class.
const std::pair<std::string_view, Factory> registry[] = {
    {"", nullptr},
};

} // namespace

std::unique_ptr<SolGame> CreateRegisteredGame(std::string_view className) {
    for (const auto& [name, make] : registry)
        if (make && name == className) return make();
    return nullptr;
}

} // namespace SolitaireEngine
