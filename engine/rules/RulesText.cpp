#include "RulesText.h"

#include "../game/SolGame.h"

namespace SolitaireEngine {

std::string RulesText(SolGame&) {
    return std::string();
}

std::string RuleToText(const Ruleset&) {
    return std::string();
}

} // namespace SolitaireEngine
