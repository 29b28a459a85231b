#pragma once

#include "RunCarrier.h"
#include "SolGame.h"

#include <vector>

namespace SolitaireEngine {

// Free cell games: a run may reach a pile the plain rules refuse by being carried there card by
// card through the empty cells and empty tableau piles, and a second tap parks a card in a free
// cell when no foundation takes it.
class SolGame_freecell : public SolGame {
public:
    // The source of the latest CanMove query; only fromStack and cardIndex are used.
    Move move;

    SolGame_freecell();

    // Besides what the pile's move rule allows, a tableau run built by the pile's own rule may be
    // picked up by its lowest card when the empty cells and columns could carry it.
    bool CanMove(SolStack* from, int index) override;
    // A run that the source's move rule would not let go as one group is refused here: it
    // travels card by card, through CanBuildWithFreecells.
    bool CanBuild(SolStack* to, Stack& stack, SolStack* from) override;
    // Every empty cell (free cells included), then every empty tableau pile, in pile order.
    std::vector<SolStack*> GetFreeCells() const;
    bool CanBuildWithFreecells(SolStack* to, Stack& stack, SolStack* from) override;
    // Queues the card-by-card steps; gives false even when it queued them.
    bool MoveAndBuildWithFreecells(SolStack* from, int index, SolStack* to) override;
    bool AutoPlayToFreeCell(SolStack* s);
    bool OnClickCard(SolStack* s) override;

private:
    // The empty cells and empty tableau piles as parking places.
    RunCarrier _carrier() const;
    // The cards from `index` up are a run the pile's build rule accepts and its top card may
    // leave: a run the player may lift when it can be carried.
    bool _isBuiltRun(SolStack* from, int index) const;
    // The steps that carry cards of the recorded source onto `to`: the run lifted by its lowest
    // card, or, when only the top card was picked up, the longest run on top that `to` takes.
    // Empty when there is no way.
    std::vector<RunCarrier::Step> _planFor(SolStack* to);
};

} // namespace SolitaireEngine
