#include "RunCarrier.h"

#include <algorithm>

namespace SolitaireEngine {

int RunCarrier::Capacity(std::size_t cells, std::size_t columns) {
    // Far beyond any table's cards; only keeps the shift in range.
    columns = std::min<std::size_t>(columns, 16);
    return static_cast<int>((cells + 1) << columns);
}

std::vector<RunCarrier::Step> RunCarrier::Plan(SolStack* from, int length, SolStack* to) {
    steps.clear();
    tries = 0;
    if (!from || length < 1 || length > from->Count()) return {};
    run.assign(from->cards.end() - length, from->cards.end());
    // Neither end of the move is a parking place: a card parked on the target would end up
    // under the run.
    cells = givenCells;
    std::erase(cells, to);
    std::erase(cells, from);
    std::vector<SolStack*> free = givenColumns;
    std::erase(free, to);
    std::erase(free, from);
    if (!_carry(0, length, from, to, free)) steps.clear();
    return std::move(steps);
}

bool RunCarrier::_carry(int lo, int hi, SolStack* from, SolStack* to,
                        const std::vector<SolStack*>& free) {
    int count = hi - lo;
    if (count == 1) {
        steps.push_back({from, to});
        return true;
    }
    if (count > Capacity(cells.size(), free.size())) return false;
    if (_carryThroughCells(lo, hi, from, to)) return true;
    const std::size_t mark = steps.size();
    for (std::size_t c = 0; c < free.size(); ++c) {
        SolStack* column = free[c];
        std::vector<SolStack*> others = free;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(c));
        int capacity = Capacity(cells.size(), others.size());
        // The upper part waits in the column while the lower part goes ahead. Parking as few
        // cards as will do takes the fewest steps.
        for (int parked = std::max(1, count - capacity); parked <= std::min(count - 1, capacity);
             ++parked) {
            int mid = hi - parked;
            if (!_accepts(column, mid, hi)) continue;
            if (_carry(mid, hi, from, column, others) && _carry(lo, mid, from, to, others) &&
                _carry(mid, hi, column, to, others))
                return true;
            steps.resize(mark);
        }
    }
    return false;
}

bool RunCarrier::_carryThroughCells(int lo, int hi, SolStack* from, SolStack* to) {
    if (hi - lo - 1 > static_cast<int>(cells.size())) return false;
    // The cards above the lowest one, top card first, each in the first unused cell that takes
    // it.
    std::vector<SolStack*> parking;
    std::vector<bool> used(cells.size(), false);
    for (int card = hi - 1; card > lo; --card) {
        std::size_t cell = 0;
        while (cell < cells.size() && (used[cell] || !_accepts(cells[cell], card, card + 1)))
            ++cell;
        if (cell == cells.size()) return false;
        used[cell] = true;
        parking.push_back(cells[cell]);
    }
    for (SolStack* cell : parking)
        steps.push_back({from, cell});
    steps.push_back({from, to});
    for (auto cell = parking.rbegin(); cell != parking.rend(); ++cell)
        steps.push_back({*cell, to});
    return true;
}

bool RunCarrier::_accepts(SolStack* place, int lo, int hi) const {
    if (++tries > maxTries) return false;
    Stack part(std::vector<CardRef>(run.begin() + lo, run.begin() + hi));
    return place->CanBuild(part);
}

} // namespace SolitaireEngine
