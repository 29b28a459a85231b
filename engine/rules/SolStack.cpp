#include "SolStack.h"

#include "../base/Utility.h"

#include <limits>

namespace SolitaireEngine {

void SolStack::Init(SolGame* g) {
    game = g;
    Clear();
}

bool SolStack::CanMove(int index) {
    if (index >= 0 && index < Count() && !cards[index]->open) return false;
    Stack group =
        moveRule.singleCardOnly ? Stack(std::vector<CardRef>{CardAt(index)}) : CardsAt(index);
    return moveRule.EvaluateMove(group, *this);
}

bool SolStack::CanBuild(Stack& stack) {
    if (Count() > 0) {
        if (!cards.back()->open) return false;
        Stack judged;
        judged.cards.reserve(stack.cards.size() + 1);
        judged.cards.push_back(cards.back());
        judged.AddStack(stack);
        return buildRule.EvaluateBuild(judged, *this);
    }
    return buildRule.EvaluateStart(stack, *_baseCard());
}

bool SolStack::CheckWin() {
    return winRule.EvaluateWin(*this);
}

CardRef SolStack::_baseCard() const {
    return CardRef::New();
}

void SolStack::VisitNamedFields(FieldVisitor& v) {
    // Declaration order, as PrintObject lists them.
    v.Integer("id", id);
    v.Integer("showcards", showCards);
    v.Flag("noplaceholder", noPlaceholder);
    v.Flag("autofill", autofill);
    v.Flag("hidden", hidden);
    v.Flag("openwhenuncovered", openWhenUncovered);
}

void Talon::Init(SolGame* g) {
    SolStack::Init(g);
    reshuffleCount = 0;
    if (maxRedeals == 0) noPlaceholder = true;
}

bool Talon::CanDeal() {
    if (!dealRule.EvaluateDeal(*this)) return false;
    if (!attachments.empty() && Count() > 0) return true;
    if (attachments.empty()) return false;
    return maxRedeals == -1 || reshuffleCount < maxRedeals;
}

void Talon::ReshuffleAndDeal() {
    if (Count() > 0) {
        Utility::Log("Deal");
        int32_t delay = 0;
        for (Stack* pile : attachments) {
            // Dealing onto itself would put the same card back for as long as the count lasts;
            // skipping it makes every step take a card off the stock, so the deal (and its delay)
            // ends with the cards whatever the count.
            if (pile == this) continue;
            for (int i = 0; i < dealCount && Count() > 0; ++i) {
                CardRef c = PopCard();
                c->open = true;
                c->delayAnimation = delay;
                pile->AddCard(std::move(c));
                delay += 10;
            }
        }
        return;
    }
    Utility::Log("Reshuffle");
    if (attachments.size() == 1) {
        Stack* waste = attachments.front();
        while (waste->Count() > 0) {
            CardRef c = waste->PopCard();
            c->open = false;
            AddCard(std::move(c));
        }
    }
    // A stock that may refill for ever must not overflow its count.
    if (reshuffleCount < std::numeric_limits<int32_t>::max()) ++reshuffleCount;
}

void Talon::VisitNamedFields(FieldVisitor& v) {
    SolStack::VisitNamedFields(v);
    v.Integer("maxredeals", maxRedeals);
    v.Integer("reshufflecount", reshuffleCount);
    v.Integer("dealcount", dealCount);
}

bool Foundation::CanBuild(Stack& stack) {
    // A base-card or wrap build rule judges only the first arriving card against the top, so a
    // run such as H6 S5 would pass onto H5 and break the suit. Every other rule judges each card,
    // and an empty foundation judges the whole run with its start rule.
    bool judgesFirstCardOnly =
        buildRule.wrapKingAce || buildRule.startBaseCard || buildRule.firstCardOnly;
    if (Count() > 0 && judgesFirstCardOnly && stack.Count() > 1)
        return buildRule.fail("foundation takes one card");
    return SolStack::CanBuild(stack);
}

CardRef Foundation::_baseCard() const {
    if (!buildRule.startBaseCard) return SolStack::_baseCard();
    return CardRef::New(Suit::Unknown, baseRank);
}

} // namespace SolitaireEngine
