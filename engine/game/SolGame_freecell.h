#pragma once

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

    bool CanMove(SolStack* from, int index) override;
    // Every empty cell (free cells included), then every empty tableau pile, in pile order.
    std::vector<SolStack*> GetFreeCells() const;
    bool CanBuildWithFreecells(SolStack* to, Stack& stack, SolStack* from) override;
    // Queues the card-by-card steps; gives false even when it queued them.
    bool MoveAndBuildWithFreecells(SolStack* from, int index, SolStack* to) override;
    bool AutoPlayToFreeCell(SolStack* s);
    bool OnClickCard(SolStack* s) override;

private:
    // The piles that may hold a parked card on the way to `to`.
    std::vector<SolStack*> _parkingFor(const SolStack* to) const;
    // Length of the longest run on top of the recorded source that `to` accepts and `parking`
    // can carry; 0 when there is none.
    int _fittingRun(SolStack* to, const std::vector<SolStack*>& parking);
};

} // namespace SolitaireEngine
