#include "table/CardAnimator.h"

#include "engine/game/SolGame.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "table/CardComponent.h"
#include "table/CardMotion.h"
#include "table/DragDropCardsComponent.h"
#include "table/SolitaireComponent.h"
#include "table/SpriteParts.h"
#include "table/TableLayout.h"

#include <algorithm>

namespace Felt {

using namespace CardMotion;
using Platform::SceneObject;
using Platform::SpriteRenderer;
using SolitaireEngine::Card;
using SolitaireEngine::SolStack;

namespace {

// Cards rest at depth 0, where the table places them; drawing order comes from the sorting
// orders, never from depth.
constexpr float restingDepth = 0;
// A following card this close to its target (a share of the scale unit, far below a pixel)
// is put on it, so a selection comes to rest instead of creeping closer for ever.
constexpr float restThreshold = 1e-4f;

int _pileOrder(const SolStack& pile) {
    SpriteRenderer* r = RendererOf(SpriteObjectOf(pile.viewObject));
    return r ? r->sortingOrder : SolitaireComponent::cardsSortingOrder;
}

// A share of the way from `p` to `target`, and the target itself once the rest of the way is
// too short to show, so that a card following a still point comes to rest on it.
QVector3D _approach(QVector3D p, QVector3D target, float share) {
    QVector3D next = p + (target - p) * share;
    return (target - next).length() < restThreshold * SolitaireComponent::orthoScale() ? target
                                                                                       : next;
}

void _turnTowards(SceneObject* so, float degrees) {
    so->localRotation = QQuaternion::nlerp(so->localRotation, AboutDepthAxis(degrees), turnShare);
}

} // namespace

// The run that follows a dragged or selected card, as the follow step walks up it.
struct CardAnimator::Run {
    SceneObject* lead = nullptr;
    SolStack* pile = nullptr;
    int leadIndex = 0;
    bool selected = false;
    QVector3D leadPosition;
    SceneObject* previous = nullptr;
    int order = 0;
};

void CardAnimator::Step() {
    SolitaireEngine::SolGame* game = table.game.get();
    if (!game) return;
    SceneObject* dragged = DragDropCardsComponent::DraggedInstance;
    if (!dragged && game->RequiresGraphicsUpdate()) {
        table.isAnimating = true;
        table.UpdateSprites(false);
        return;
    }
    if (dragged || CardComponent::SelectedInstance) {
        _follow();
        return;
    }
    restingSelection = nullptr;
    // Plays one queued move; the redraw it asks for comes with the next step.
    if (!table.isAnimating && !table.previewOnly && game->HasQueuedMoves()) {
        table.isAnimating = true;
        return;
    }
    table.GetRuntime().GetInput().SetLayerEnabled(SolitaireComponent::cardLayer,
                                                  !table.isAnimating);
    if (table.isAnimating) _settle();
}

void CardAnimator::_follow() {
    table._removeHint();
    table.isAnimating = true;
    SceneObject* dragged = DragDropCardsComponent::DraggedInstance;
    Run run;
    run.selected = CardComponent::SelectedInstance != nullptr;
    run.lead = dragged ? dragged : CardComponent::SelectedInstance;
    auto* lc = run.lead->GetComponent<CardComponent>();
    if (!lc || !lc->stack) return;
    const QVector3D leadBefore = run.lead->Position();
    // A dragged lead goes where the pointer puts it.
    if (!dragged && lc->card) _liftSelected(run.lead);
    run.pile = lc->stack;
    run.leadIndex = lc->cardIndex;
    run.order = _pileOrder(*run.pile) + SolitaireComponent::dragSortingOrder;
    float moved = (run.lead->Position() - leadBefore).length();
    bool turned = false;
    for (int i = run.leadIndex; i < run.pile->Count(); ++i) {
        SceneObject* so = SpriteObjectOf(run.pile->cards[size_t(i)]->viewObject);
        if (!so) break;
        const QVector3D before = so->Position();
        const QQuaternion turnedBefore = so->localRotation;
        _followCard(run, i);
        moved = std::max(moved, (so->Position() - before).length());
        turned = turned || so->localRotation != turnedBefore;
        if (run.pile->moveRule.singleCardOnly) break;
        run.previous = so;
        run.order += TableLayout::ordersPerCard;
    }
    // The approach snaps onto its target, so a run at rest moves not at all.
    const bool still = !turned && moved == 0;
    restingSelection = !dragged && still ? run.lead : nullptr;
}

bool CardAnimator::SelectionAtRest() const {
    return restingSelection && restingSelection == CardComponent::SelectedInstance &&
           !DragDropCardsComponent::DraggedInstance;
}

void CardAnimator::_liftSelected(SceneObject* lead) const {
    const Card& card = *lead->GetComponent<CardComponent>()->card;
    const float unit = SolitaireComponent::orthoScale();
    QVector3D p = lead->Position();
    QVector3D lifted(card.x - liftOffset * unit, card.y + liftOffset * unit, 0);
    lead->SetPosition(_approach(p, lifted, liftShare));
}

void CardAnimator::_followCard(Run& run, int index) const {
    Card& card = *run.pile->cards[size_t(index)];
    const CardSprite sprite = CardSprite::Of(SpriteObjectOf(card.viewObject));
    SceneObject* so = sprite.object;
    QVector3D follow;
    if (run.previous)
        if (auto* pc = run.previous->GetComponent<CardComponent>()) follow = pc->PreviousPosition();
    sprite.SetOrder(run.order);
    const QVector3D p = so->Position();
    const bool fancy = table.fancyDragging;
    if (fancy) {
        // Each card of a dropped run sets off as many steps after the card under it as it
        // lagged behind while following.
        card.delayAnimation = CardComponent::delayFollow * (index - run.leadIndex);
        if (auto* comp = so->GetComponent<CardComponent>()) comp->AddPosition(p);
    }
    if (!follow.isNull()) {
        QVector3D target(follow.x(), follow.y() - runGap * SolitaireComponent::orthoScale(), p.z());
        so->SetPosition(fancy ? _approach(p, target, trailShare) : target);
        // A selected run hangs straight; a dragged one swings towards its lead.
        if (fancy && !run.selected && run.leadPosition != target)
            _leanTowardsLead(run, so, target, index == run.leadIndex + 1);
    }
    if (index == run.leadIndex) run.leadPosition = so->Position();
    _showShadow(sprite, table.shadows);
}

void CardAnimator::_leanTowardsLead(const Run& run, SceneObject* so, QVector3D target,
                                    bool rightAboveLead) const {
    QVector3D d = run.leadPosition - target;
    _turnTowards(so, PointingAngle(QVector2D(d.x(), d.y())));
    // The lead turns with the card right above it.
    if (rightAboveLead)
        run.lead->localRotation =
            QQuaternion::nlerp(run.lead->localRotation, so->Rotation(), turnShare);
}

void CardAnimator::_settle() {
    table._removeHint();
    table.isAnimating = false;
    float speed = startSpeed;
    for (const auto& pile : table.game->stacks)
        _settlePile(*pile, speed);
    if (!table.isAnimating) table.UpdateSprites(true);
}

void CardAnimator::_settlePile(SolStack& pile, float& speed) {
    int order = _pileOrder(pile) + 1;
    for (int i = 0; i < pile.Count(); ++i) {
        Card& card = *pile.cards[size_t(i)];
        SceneObject* so = SpriteObjectOf(card.viewObject);
        if (!so) break;
        if (_settleCard(card, so, order, speed)) order += TableLayout::ordersPerCard;
    }
}

bool CardAnimator::_settleCard(Card& card, SceneObject* so, int order, float& speed) {
    auto* comp = so->GetComponent<CardComponent>();
    if (!comp || !comp->card || comp->card->suit == SolitaireEngine::Suit::Unknown) return false;
    SpriteRenderer* shadow = ShadowOf(so);
    if (shadow) shadow->SetEnabled(false);
    SpriteRenderer* body = RendererOf(so);
    // Covered cards are not drawn and need not travel.
    if (!body || !body->Enabled()) return false;
    if (table.fancyDragging && card.delayAnimation >= 1) {
        --card.delayAnimation;
        return false;
    }
    if (table.messyCards) so->SetLocalAngle(table._getJitter(card.GetIndex()));
    const CardSprite sprite{so, body, DesignOf(so), shadow};
    const QVector3D target(card.x, card.y, restingDepth);
    const QVector3D p = so->Position();
    if (target == p) {
        sprite.SetOrder(order);
        return true;
    }
    sprite.SetOrder(order + SolitaireComponent::animateSortingOrder);
    _glide(so, p, target, speed);
    _showShadow(sprite, false);
    return true;
}

void CardAnimator::_glide(SceneObject* so, QVector3D p, QVector3D target, float& speed) {
    const float unit = SolitaireComponent::orthoScale();
    const float d = (target - p).length();
    speed = SettleSpeed(speed, d);
    if (d < snapDistance * unit) {
        so->SetPosition(target);
        return;
    }
    table.isAnimating = true;
    const QVector3D step = (target - p).normalized() * speed;
    const QVector3D moved(p.x() + step.x(), p.y() + step.y(), target.z());
    so->SetPosition(moved);
    if (!table.fancyDragging) return;
    const QVector2D lean(moved.x() - p.x(), moved.y() - (p.y() - leanPivotDepth * unit));
    if (lean.x() != 0 || lean.y() != 0) _turnTowards(so, PointingAngle(lean));
}

void CardAnimator::_showShadow(const CardSprite& sprite, bool drawn) const {
    SpriteRenderer* shadow = sprite.shadow;
    if (!shadow) return;
    SceneObject* so = sprite.object;
    const float unit = SolitaireComponent::orthoScale();
    shadow->sortingOrder = SolitaireComponent::shadowSortingOrder;
    shadow->Object().SetPosition(so->Position() +
                                 QVector3D(shadowOffset * unit, -shadowOffset * unit, 0));
    shadow->SetEnabled(drawn);
}

} // namespace Felt
