/*
 * Remembers from step to step whether the game could deal, and shows the notice when yes turns to
 * no.
 */
#include "promotion/RedealNotice.h"

#include "platform/Scene.h"
#include "table/SolitaireComponent.h"

namespace Felt {

void RedealNotice::FixedUpdate() {
    SolitaireComponent* table = nullptr;
    for (SolitaireComponent* t : GetScene().FindComponents<SolitaireComponent>())
        if (!t->previewOnly) table = t;
    if (!table || !table->game || !notice) return;
    bool canDeal = table->game->CanDeal();
    // The same game is required, so a new one that starts without a deal shows nothing.
    if (table->game.get() == watched && couldDeal && !canDeal) notice->SetActive(true);
    watched = table->game.get();
    couldDeal = canDeal;
}

} // namespace Felt
