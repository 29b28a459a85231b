#include "SolGame_pyramid.h"

#include "../base/Utility.h"

namespace SolitaireEngine {

SolGame_pyramid::SolGame_pyramid() {
    Utility::Log("customized game pairing");
}

bool SolGame_pyramid::IsUncovered(const SolStack& cell) {
    for (const Stack* pile : cell.attachments)
        if (pile->Count() > 0) return false;
    return true;
}

bool SolGame_pyramid::CanBuild(SolStack* to, Stack& stack, SolStack* from) {
    // A pile's rules cannot see what lies on top of it, so the covering is judged here.
    if (PileAs<Cell>(to) && !IsUncovered(*to)) return to->buildRule.fail("emptyLinks");
    return SolGame::CanBuild(to, stack, from);
}

bool SolGame_pyramid::OnClickCard(SolStack*) {
    OnUpdate();
    return false;
}

void SolGame_pyramid::OnUpdate() {
    _openUncovered();
    Discard* discard = FindStack<Discard>();
    if (!discard) return;
    // A pile already on its way to the discard pile is not sent twice: the second record would
    // move nothing and still count a move.
    for (Cell* cell : FindStacks<Cell>()) {
        if (!IsUncovered(*cell) || _isQueuedSource(cell)) continue;
        int sum = 0;
        for (const CardRef& c : cell->cards)
            sum += static_cast<int>(c->rank);
        if (sum == 13) EnqueueMoveAndBuild(cell, 0, discard);
    }
    Waste* waste = FindStack<Waste>();
    if (waste && waste->Count() > 0 && waste->TopCard()->rank == Rank::King &&
        !_isQueuedSource(waste))
        EnqueueMoveAndBuild(waste, waste->Count() - 1, discard);
}

} // namespace SolitaireEngine
