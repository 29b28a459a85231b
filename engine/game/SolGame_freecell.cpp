#include "SolGame_freecell.h"

#include "../base/Utility.h"

#include <algorithm>
#include <utility>

namespace SolitaireEngine {

SolGame_freecell::SolGame_freecell() {
    Utility::Log("customized game freecell");
}

bool SolGame_freecell::CanMove(SolStack* from, int index) {
    move.fromStack = from;
    move.cardIndex = index;
    if (from->CanMove(index)) return true;
    if (!_isBuiltRun(from, index)) return false;
    // No target yet: whether the parking places could carry the run onto some card.
    return !_carrier().Plan(from, from->Count() - index, nullptr).empty();
}

bool SolGame_freecell::CanBuild(SolStack* to, Stack& stack, SolStack* from) {
    if (from && stack.Count() > 1 && !from->moveRule.EvaluateMove(stack, *from)) return false;
    return SolGame::CanBuild(to, stack, from);
}

std::vector<SolStack*> SolGame_freecell::GetFreeCells() const {
    std::vector<SolStack*> cells;
    for (Cell* c : FindStacks<Cell>())
        if (c->Count() == 0) cells.push_back(c);
    for (Tableau* t : FindStacks<Tableau>())
        if (t->Count() == 0) cells.push_back(t);
    return cells;
}

RunCarrier SolGame_freecell::_carrier() const {
    std::vector<SolStack*> cells, columns;
    for (Cell* c : FindStacks<Cell>())
        if (c->Count() == 0) cells.push_back(c);
    for (Tableau* t : FindStacks<Tableau>())
        if (t->Count() == 0) columns.push_back(t);
    return RunCarrier(std::move(cells), std::move(columns));
}

bool SolGame_freecell::_isBuiltRun(SolStack* from, int index) const {
    int top = from->Count() - 1;
    if (!PileAs<Tableau>(from) || from->moveRule.singleCardOnly || index < 0 || index >= top)
        return false;
    for (int i = index; i <= top; ++i)
        if (!from->cards[i]->open) return false;
    return from->CanMove(top) && from->buildRule.Evaluate(from->CardsAt(index));
}

std::vector<RunCarrier::Step> SolGame_freecell::_planFor(SolStack* to) {
    SolStack* source = move.fromStack;
    // A source that gives up one card at a time would have its run judged by the lowest card
    // only, while the steps would take the cards above it one by one.
    if (!source || !to || source->moveRule.singleCardOnly) return {};
    int count = source->Count();
    int index = move.cardIndex;
    if (index < 0 || index >= count) return {};
    RunCarrier carrier = _carrier();
    if (index < count - 1) {
        Stack run = source->CardsAt(index);
        if (!_isBuiltRun(source, index) || !to->CanBuild(run)) return {};
        return carrier.Plan(source, count - index, to);
    }
    for (int length = std::min(count, carrier.MostCards()); length >= 1; --length) {
        // A face-down card is never carried, nor any card under it.
        if (!source->cards[count - length]->open) continue;
        Stack run = source->CardsAt(count - length);
        if (!to->CanBuild(run)) continue;
        if (auto steps = carrier.Plan(source, length, to); !steps.empty()) return steps;
    }
    return {};
}

bool SolGame_freecell::CanBuildWithFreecells(SolStack* to, Stack& stack, SolStack* from) {
    // A card leaving a free cell goes alone, on a pile that takes it.
    if (PileAs<Freecell>(from)) return stack.Count() == 1 && to->CanBuild(stack);
    return !_planFor(to).empty();
}

bool SolGame_freecell::MoveAndBuildWithFreecells(SolStack*, int, SolStack* to) {
    std::vector<RunCarrier::Step> steps = _planFor(to);
    if (steps.empty()) return false;
    // One state for the whole move: the queue is never empty while its steps are played.
    SaveState();
    // Each step takes the top card of its pile as the pile will be when the step is played.
    std::vector<std::pair<SolStack*, int>> counts;
    auto countOf = [&counts](SolStack* pile) -> int& {
        for (auto& [p, n] : counts)
            if (p == pile) return n;
        return counts.emplace_back(pile, pile->Count()).second;
    };
    for (const RunCarrier::Step& step : steps) {
        EnqueueMoveAndBuild(step.from, --countOf(step.from), step.to);
        ++countOf(step.to);
    }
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
