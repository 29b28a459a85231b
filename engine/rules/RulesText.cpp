/*
 * Builds the help text of a game from its piles and their rule flags. RulesText joins the sections
 * in a fixed order and leaves out those whose kind of pile the game lacks, while the objective is
 * always there. RuleToText puts one rule set into words, and Sentence fits these to a section's
 * opening words. The first pile of a kind speaks for all of its kind.
 */
#include "RulesText.h"

#include "../game/SolGame.h"

#include <vector>

namespace SolitaireEngine {

namespace {

constexpr std::string_view sectionEnd = "\n\n";

// The opener reads on into the rule's "in ..." phrases. A rule that has only its column or start
// sentences gets those alone: the opener would run straight into a sentence of its own.
std::string Sentence(std::string_view opener, const std::string& ruleText) {
    // Relies on RuleToText starting its phrases and sentences with a space. "Tableau are built"
    // plus " in descending order." reads on, while " An empty pile must be started with a king."
    // stands alone and loses its space. The text must not be empty, since substr(1) would then
    // throw; the callers test for this.
    if (ruleText.starts_with(" in ")) return std::string(opener) + ruleText;
    return ruleText.substr(1);
}

void AddObjective(std::string& text, SolGame& game) {
    text += "<b>Objective</b>\n";
    Foundation* first = game.FindStack<Foundation>();
    // totalCards is -1 when the win rule sets no count, so such a foundation gets the waste pile
    // sentence, as does a game without foundations.
    if (first && first->winRule.totalCards >= 1)
        text += "The objective is to move all the cards to the foundations.";
    else
        text += "The objective is to move all the cards to the waste pile.";
    text += sectionEnd;
}

void AddFoundations(std::string& text, SolGame& game) {
    Foundation* first = game.FindStack<Foundation>();
    if (!first) return;
    text += "<b>Foundations</b>\n";
    if (std::string build = RuleToText(first->buildRule); !build.empty())
        text += Sentence("Foundations are built", build);
    text += sectionEnd;
}

void AddTableau(std::string& text, SolGame& game) {
    Tableau* first = game.FindStack<Tableau>();
    if (!first) return;
    text += "<b>Tableau</b>\n";
    if (std::string build = RuleToText(first->buildRule); !build.empty())
        text += Sentence("Tableau are built", build);
    // The move rule starts on its own line below the build rule.
    if (std::string move = RuleToText(first->moveRule); !move.empty()) {
        text += '\n';
        text += Sentence("Cards may be played when they are", move);
    }
    if (first->openWhenUncovered)
        text += "\nA face-down card is turned face up once no card covers it.";
    text += sectionEnd;
}

void AddTalon(std::string& text, SolGame& game) {
    Talon* talon = game.FindStack<Talon>();
    // An empty talon gets no section, so the text depends on the cards having been dealt.
    if (!talon || talon->Count() == 0) return;
    text += "<b>Talon</b>\n";
    text += "The talon deals " + std::to_string(talon->dealCount) + " card";
    if (talon->dealCount >= 2) text += 's';
    // Speaks of the tableaus from two linked piles up, whatever kind those piles are.
    if (talon->attachments.size() >= 2) text += " to each the tableaus";
    text += '.';
    if (talon->dealRule.noEmptyLinks)
        text += " A deal is only allowed when there are no empty piles on the table.";
    if (talon->maxRedeals >= 1)
        text += ' ' + std::to_string(talon->maxRedeals) + " redeals are allowed.";
    text += sectionEnd;
}

} // namespace

std::string RulesText(SolGame& game) {
    std::string text;
    AddObjective(text, game);
    AddFoundations(text, game);
    AddTableau(text, game);
    if (game.FindStack<Freecell>()) {
        text += "<b>Freecell</b>\nA card may be played in a free cell.";
        text += sectionEnd;
    }
    if (game.FindStack<Reserve>()) {
        text += "<b>Reserve</b>\nCards at the reserved pile may be played.";
        text += sectionEnd;
    }
    AddTalon(text, game);
    return text;
}

// The order flags become phrases joined into one sentence; the limits and start rules follow as
// sentences of their own. With no flag that has words the result is empty, which callers use to
// leave the rule out.
std::string RuleToText(const Ruleset& rule) {
    std::vector<std::string_view> phrases;
    // "ascendingordescending" sets both one-way flags too, so it is named first: read as plain
    // ascending it would tell the player a rule stricter than the game's.
    if (rule.ascendingOrDescending || (rule.ascending && rule.descending))
        phrases.push_back(" in ascending or descending order");
    else if (rule.ascending)
        phrases.push_back(" in ascending order");
    else if (rule.descending)
        phrases.push_back(" in descending order");
    // Names one suit or colour rule at most, the strictest first: cards of the same suit share
    // their colour anyway.
    if (rule.sameSuit)
        phrases.push_back(" in the same suits");
    else if (rule.alternateColor)
        phrases.push_back(" in alternating color");
    else if (rule.sameColor)
        phrases.push_back(" in the same color");
    if (rule.sameRank) phrases.push_back(" in the same rank");

    std::string text;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        // Puts "and" before the last phrase only: two give "a, and b", three give "a, b, and c".
        if (i > 0) text += i + 1 == phrases.size() ? ", and" : ",";
        text += phrases[i];
    }
    if (!phrases.empty()) text += '.';
    if (rule.totalCards == 13) text += " A pile must be built as one complete column.";
    if (rule.entireColumn) text += " A pile must be moved as one complete column.";
    if (rule.firstCardOnly)
        text += " Any group of cards may be moved there: only its bottom card must fit, the "
                "cards on it need not.";
    // One start rule is named, with king before ace before base card.
    if (rule.startKing)
        text += " An empty pile must be started with a king.";
    else if (rule.startAce)
        text += " An empty pile must be started with an ace.";
    else if (rule.startBaseCard)
        text += " The pile is started with a base card.";
    return text;
}

} // namespace SolitaireEngine
