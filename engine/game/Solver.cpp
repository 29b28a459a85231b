#include "Solver.h"

#include "../base/Utility.h"
#include "SolGame.h"

namespace SolitaireEngine {

namespace {

// The same cards as from.CardsAt(index): up to the top, ending at a blank card; none for a
// negative index.
void CopyRun(const Stack& from, int index, Stack& into) {
    into.cards.clear();
    for (int i = index; i >= 0 && i < from.Count(); ++i) {
        if (from.cards[i]->suit == Suit::Unknown) break;
        into.cards.push_back(from.cards[i]);
    }
}

} // namespace

template <class T> T* Solver::CanBuildAt(SolStack* from, int index, const std::vector<T*>& to) {
    // CanBuild may shorten the copy, so a candidate after one that did gets a fresh one. Copying
    // for every candidate instead made a scan cost piles times the square of a long pile.
    bool fresh = false;
    std::size_t length = 0;
    for (T* pile : to) {
        // A run put back where it lies is no move.
        if (pile == from) continue;
        if (!fresh || run.cards.size() != length) {
            CopyRun(*from, index, run);
            length = run.cards.size();
            fresh = true;
        }
        if (game->CanBuild(pile, run, from)) return pile;
    }
    return nullptr;
}

std::vector<Move>& Solver::FindMoves() {
    Utility::Log("FindMoves");
    moves.clear();
    auto foundations = game->FindStacks<Foundation>();
    auto tableaus = game->FindStacks<Tableau>();
    auto add = [this](SolStack* from, int index, SolStack* to) {
        Move& m = moves.emplace_back();
        m.fromStack = from;
        m.cardIndex = index;
        m.toStack = to;
    };
    for (Tableau* from : tableaus)
        for (int index = 0; index < from->Count(); ++index)
            if (game->CanMove(from, index))
                if (Foundation* to = CanBuildAt(from, index, foundations)) add(from, index, to);
    // Only runs the player can pick up: a hint from a face-down card would give away what lies
    // under it.
    for (Tableau* from : tableaus)
        for (int index = 0; index < from->Count(); ++index)
            if (game->CanMove(from, index))
                if (Tableau* to = CanBuildAt(from, index, tableaus)) add(from, index, to);
    return moves;
}

void Solver::Print() const {
    for (const Move& m : moves)
        m.Print();
}

} // namespace SolitaireEngine
