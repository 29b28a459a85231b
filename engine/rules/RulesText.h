#pragma once

#include <string>

namespace SolitaireEngine {

class Ruleset;
class SolGame;

// The rules of a loaded and dealt plain game in words, with <b> headings and line feeds, as the
// help screen shows them.
std::string RulesText(SolGame& game);

// One rule set in words; empty when it has nothing to describe.
std::string RuleToText(const Ruleset& rule);

} // namespace SolitaireEngine
