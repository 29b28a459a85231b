#include "SolGame_freecell.h"

#include "../base/Utility.h"

#include <algorithm>

namespace SolitaireEngine {

SolGame_freecell::SolGame_freecell() {
    Utility::Log("customized game freecell");
}

bool SolGame_freecell::CanMove(SolStack* from, int index) {
    move.fromStack = from;
    move.cardIndex = index;
    return from->CanMove(index);
}

std::vector<SolStack*> SolGame_freecell::GetFreeCells() const {
    std::vector<SolStack*> cells;
    for (Cell* c : FindStacks<Cell>())
        if (c->Count() == 0) cells.push_back(c);
    for (Tableau* t : FindStacks<Tableau>())
        if (t->Count() == 0) cells.push_back(t);
    return cells;
}

std::vector<SolStack*> SolGame_freecell::_parkingFor(const SolStack* to) const {
    // An empty target would be in the list: a card parked there before the run's lowest card
    // arrives would end up under it.
    std::vector<SolStack*> cells = GetFreeCells();
    std::erase(cells, to);
    return cells;
}

int SolGame_freecell::_fittingRun(SolStack* to, const std::vector<SolStack*>& parking) {
    SolStack* source = move.fromStack;
    // A source that gives up one card at a time would have its run judged by the lowest card
    // only, while the queued steps would take the cards above it one by one.
    if (!source || source->moveRule.singleCardOnly || parking.empty()) return 0;
    int maxLength = std::min(static_cast<int>(parking.size()) + 1, source->Count());
    for (int k = maxLength; k >= 2; --k) {
        Stack run = source->CardsAt(source->Count() - k);
        if (CanBuild(to, run, source)) return k;
    }
    return 0;
}

bool SolGame_freecell::CanBuildWithFreecells(SolStack* to, Stack& stack, SolStack* from) {
    if (to->CanBuild(stack)) return true;
    if (PileAs<Freecell>(from)) return false;
    return _fittingRun(to, _parkingFor(to)) > 0;
}

bool SolGame_freecell::MoveAndBuildWithFreecells(SolStack*, int, SolStack* to) {
    std::vector<SolStack*> parking = _parkingFor(to);
    int k = _fittingRun(to, parking);
    if (k == 0) return false;
    SolStack* source = move.fromStack;
    // One state for the whole move: the queue is never empty while its steps are played.
    SaveState();
    int c = source->Count();
    for (int i = 0; i <= k - 2; ++i)
        EnqueueMoveAndBuild(source, c - 1 - i, parking[i]);
    EnqueueMoveAndBuild(source, c - k, to);
    for (int j = k - 2; j >= 0; --j)
        EnqueueMoveAndBuild(parking[j], 0, to);
    return false;
}

bool SolGame_freecell::AutoPlayToFreeCell(SolStack* s) {
    if (PileAs<Freecell>(s) || s->Count() == 0) return false;
    int top = s->Count() - 1;
    for (Freecell* cell : FindStacks<Freecell>()) {
        Stack copy = s->CardsAt(top);
        if (CanBuild(cell, copy, s)) {
            MoveAndBuild(s, top, cell);
            return true;
        }
    }
    return false;
}

bool SolGame_freecell::OnClickCard(SolStack* s) {
    if (IsWon() || s->Count() == 0) return false;
    if (AutoPlayToFoundation(s)) return true;
    return AutoPlayToFreeCell(s);
}

} // namespace SolitaireEngine
