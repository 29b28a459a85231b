#pragma once

#include "../rules/SolStack.h"

#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace SolitaireEngine {

// Plans how a run on top of a pile reaches another pile one card at a time, parking cards in
// empty cells (one card each) and sub-runs in empty columns, the way a player would carry it by
// hand. A parking place is used only for cards it accepts, so the plan never makes a move the
// single-card rules forbid. With every place accepting, the longest run it carries is
// (cells + 1) × 2^columns.
class RunCarrier {
public:
    struct Step {
        SolStack* from = nullptr;
        SolStack* to = nullptr;
    };

    RunCarrier(std::vector<SolStack*> cells, std::vector<SolStack*> columns)
        : givenCells(std::move(cells)), givenColumns(std::move(columns)) {}

    // Steps that carry the top `length` cards of `from` onto `to`, which must already accept the
    // run; empty when there is no way. `to` may be null: the plan then only asks whether the
    // parking places could carry the run onto some pile.
    std::vector<Step> Plan(SolStack* from, int length, SolStack* to);

    // The most cards the parking places could carry if each accepted every card.
    static int Capacity(std::size_t cells, std::size_t columns);
    int MostCards() const { return Capacity(givenCells.size(), givenColumns.size()); }

private:
    // Carries run[lo, hi) from the top of `from` onto `to`, with the given columns free; appends
    // the steps. On failure the steps are left as they were.
    bool _carry(int lo, int hi, SolStack* from, SolStack* to, const std::vector<SolStack*>& free);
    bool _carryThroughCells(int lo, int hi, SolStack* from, SolStack* to);
    // Counts against maxTries; false once they are spent.
    bool _accepts(SolStack* place, int lo, int hi) const;
    // Piles that take the same cards get the same number: which of them parks a part makes no
    // difference to the rest of the search.
    int _kindOf(const SolStack* column) const;

    std::vector<SolStack*> givenCells;
    std::vector<SolStack*> givenColumns;
    // The cells of the plan in progress: the given ones but the two ends of the move.
    std::vector<SolStack*> cells;
    std::vector<CardRef> run;
    std::vector<Step> steps;
    // Parking places that refuse cards can make the search try every split in every column
    // order; a plan that needs more legality tests than this is not looked for. Over the engine's
    // tests every plan on a shipped game needs fewer than 100; only a table of 18 empty columns
    // and no cells needs more, up to 1,142 to find that a run of 52 cannot go.
    static constexpr int maxTries = 500;
    mutable int tries = 0;
    std::unordered_map<const SolStack*, int> kinds;
    // Carries found impossible in the plan in progress: the piles do not change while it is
    // made, so neither does the answer.
    using Attempt = std::tuple<int, int, SolStack*, SolStack*, std::vector<SolStack*>>;
    std::set<Attempt> failed;
};

} // namespace SolitaireEngine
