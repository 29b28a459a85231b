/*
 * Writes moves, pile layouts and pile rules to the log as text, and checks a table for piles
 * placed too far out or an uneven card total. Print and PrintRules label piles through the same
 * _pileHead, so their output can be matched by position. VerifyGame reports only through the log
 * and gives its caller no result.
 */
#include "../base/Utility.h"
#include "Move.h"
#include "SolGame.h"

// Descriptions of a game and its moves for the log.

namespace SolitaireEngine {

std::string_view Move::TypeName(MoveType type) {
    switch (type) {
    case MoveType::Move:
        return "Move";
    case MoveType::Deal:
        return "Deal";
    case MoveType::OpenTop:
        return "OpenTop";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "";
}

// Shows the piles as they are at the time of the call, so printing after the move is played lists
// changed piles. A null end is left out; the summary comes last, for example "type:Move >from: 3
// >to: 7".
void Move::Print() const {
    std::string line = "type:" + std::string(TypeName(moveType));
    if (fromStack) {
        Utility::Log("from:");
        Utility::Log(fromStack->CardsAt(cardIndex).Print());
        line += " >from: " + std::to_string(fromStack->id);
    }
    if (toStack) {
        Utility::Log("to:");
        Utility::Log(toStack->Print());
        line += " >to: " + std::to_string(toStack->id);
    }
    Utility::Log(line);
}

// Leaves the parenthesis open; both callers close it.
std::string SolGame::_pileHead(int position, const SolStack& pile) const {
    return std::to_string(position) + ". SolitaireEngine." + std::string(pile.KindName()) + "(" +
           Utility::FormatFloat(pile.x) + "," + Utility::FormatFloat(pile.y);
}

std::string SolGame::Print() const {
    std::string text;
    for (std::size_t p = 0; p < stacks.size(); ++p) {
        text += _pileHead(static_cast<int>(p), *stacks[p]) + ")\n";
        text += stacks[p]->Print();
        text += '\n';
    }
    Utility::Log(text);
    return text;
}

void SolGame::PrintRules() const {
    for (std::size_t p = 0; p < stacks.size(); ++p) {
        SolStack& pile = *stacks[p];
        Utility::Log(_pileHead(static_cast<int>(p), pile) + ")");
        Utility::PrintObject(pile.buildRule);
        Utility::PrintObject(pile.moveRule);
        Utility::PrintObject(pile.winRule);
    }
}

void SolGame::VerifyGame(std::string_view marker) const {
    int total = 0;
    auto values = [this](const SolStack& pile) {
        return Utility::FormatFloat(pile.x) + "," + Utility::FormatFloat(pile.y) + " -- " +
               Utility::FormatFloat(width) + " ... " + Utility::FormatFloat(height);
    };
    for (const auto& pile : stacks) {
        total += pile->Count();
        if (pile->x >= width)
            Utility::Log(std::string(marker) + ">>>>>>>>>>>>>> x" + values(*pile));
        if (pile->y >= height)
            Utility::Log(std::string(marker) + ">>>>>>>>>>>>>> y" + values(*pile));
    }
    // The total must be a multiple of 52: 104 cards pass, 103 are logged.
    if (total % 52 != 0)
        Utility::Log(std::string(marker) + ">>>>>>>>>>>>>> cards:" + std::to_string(total));
}

} // namespace SolitaireEngine
