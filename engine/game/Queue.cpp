#include "../base/Utility.h"
#include "SolGame.h"

// The queue of follow-up steps, the update hook and auto-play.

namespace SolitaireEngine {

Move& SolGame::EnqueueMoveAndBuild(SolStack* from, int index, SolStack* to) {
    Move& m = queuedMoves.emplace_back();
    m.fromStack = from;
    m.cardIndex = index;
    m.toStack = to;
    if (Utility::LogEnabled()) Utility::Log("queue:" + std::to_string(queuedMoves.size()));
    return m;
}

bool SolGame::HasQueuedMoves() {
    if (queuedMoves.empty()) return false;
    Move m = queuedMoves.front();
    queuedMoves.pop_front();
    switch (m.moveType) {
    case Move::MoveType::Move:
        if (!MoveAndBuild(m.fromStack, m.cardIndex, m.toStack)) {
            queuedMoves.clear();
            return false;
        }
        refilledFrom = m.fromStack;
        refilledCard = m.toStack->TopCard();
        break;
    case Move::MoveType::OpenTop:
        m.fromStack->OpenTopCard();
        break;
    case Move::MoveType::Deal:
        break;
    }
    OnUpdate();
    CheckWin();
    requiresGraphicsUpdate = true;
    return true;
}

int SolGame::PlayQueuedMoves(int limit) {
    int played = 0;
    while (played < limit && HasQueuedMoves())
        ++played;
    return played;
}

bool SolGame::_isQueuedSource(const SolStack* pile) const {
    for (const Move& m : queuedMoves)
        if (m.moveType == Move::MoveType::Move && m.fromStack == pile) return true;
    return false;
}

bool SolGame::_isQueuedTarget(const SolStack* pile) const {
    for (const Move& m : queuedMoves)
        if (m.moveType == Move::MoveType::Move && m.toStack == pile) return true;
    return false;
}

void SolGame::OnUpdate() {
    _refill();
    _updateBaseRank();
    _openUncovered();
}

void SolGame::_openUncovered() {
    for (const auto& pile : stacks) {
        if (!pile->openWhenUncovered || pile->Count() == 0 || pile->TopCard()->open) continue;
        bool covered = false;
        for (const Stack* cover : pile->attachments)
            covered = covered || cover->Count() > 0;
        if (!covered) pile->OpenTopCard();
    }
}

void SolGame::_refill() {
    for (const auto& pile : stacks) {
        if (pile->Count() > 0 || !pile->autofill || pile->attachments.empty()) continue;
        // A refill already on its way fills the pile; a second would put two cards there.
        if (_isQueuedTarget(pile.get())) continue;
        for (Stack* attached : pile->attachments) {
            if (attached->Count() == 0) continue;
            // Two piles that refill each other would otherwise trade one card for ever.
            if (pile.get() == refilledFrom && attached->TopCard().get() == refilledCard.get())
                continue;
            auto* source = static_cast<SolStack*>(attached);
            EnqueueMoveAndBuild(source, source->Count() - 1, pile.get());
            break;
        }
    }
}

void SolGame::_updateBaseRank() {
    // Runs after every change, so it scans the piles in place rather than collecting a list.
    Foundation* first = FindStack<Foundation>();
    if (!first || !first->buildRule.startBaseCard) return;
    Rank base = Rank::Unknown;
    for (const auto& pile : stacks) {
        auto* f = PileAs<Foundation>(pile.get());
        if (f && f->Count() > 0) {
            base = f->cards.front()->rank;
            break;
        }
    }
    for (const auto& pile : stacks)
        if (auto* f = PileAs<Foundation>(pile.get())) f->baseRank = base;
}

bool SolGame::RequiresGraphicsUpdate() {
    bool flag = requiresGraphicsUpdate;
    requiresGraphicsUpdate = false;
    return flag;
}

bool SolGame::CanAutoPlay() {
    bool flag = didMoveToFoundation;
    didMoveToFoundation = false;
    return flag;
}

bool SolGame::AutoPlayToFoundation(SolStack* s) {
    if (!s || IsWon() || s->Count() == 0) return false;
    int top = s->Count() - 1;
    for (Foundation* f : FindStacks<Foundation>()) {
        Stack copy = s->CardsAt(top);
        if (CanBuild(f, copy, s) && MoveAndBuild(s, top, f)) return true;
    }
    return false;
}

bool SolGame::AutoPlay() {
    for (const auto& pile : stacks) {
        if (PileAs<Foundation>(pile.get()) || !pile->TopCard()->open) continue;
        // A face-up card the player could not pick up (a covered card of a peak, a pile whose
        // move rule holds its cards) must not leave by auto-play either. The pile's own test, not
        // the game's: the free cell game's records the source of the player's move in progress.
        if (!pile->CanMove(pile->Count() - 1)) continue;
        if (AutoPlayToFoundation(pile.get())) return true;
    }
    return false;
}

} // namespace SolitaireEngine
