#include "RunCarrier.h"

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>

namespace SolitaireEngine {

namespace {

// What a pile's build rule accepts, as text: equal texts, equal answers.
struct RuleText {
    std::string text;
    void Flag(std::string_view, bool& flag) { text += flag ? '1' : '0'; }
    void Integer(std::string_view, int32_t& value) {
        text += std::to_string(value);
        text += ',';
    }
};

std::string AcceptanceOf(const SolStack& pile) {
    RuleText rule;
    Ruleset copy = pile.buildRule;
    copy.VisitNamedFields(rule);
    rule.text += typeid(pile).name();
    rule.text +=
        ' ' + std::to_string(pile.Count()) + ' ' + std::to_string(pile.TopCard()->GetHash());
    if (const auto* f = dynamic_cast<const Foundation*>(&pile))
        rule.text += ' ' + std::to_string(static_cast<int>(f->baseRank));
    return rule.text;
}

} // namespace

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
    kinds.clear();
    std::map<std::string, int> seen;
    for (SolStack* column : free)
        kinds[column] =
            seen.emplace(AcceptanceOf(*column), static_cast<int>(seen.size())).first->second;
    failed.clear();
    if (!_carry(0, length, from, to, free)) steps.clear();
    return std::move(steps);
}

bool RunCarrier::_carry(int lo, int hi, SolStack* from, SolStack* to,
                        const std::vector<SolStack*>& free) {
    int count = hi - lo;
    // A spent search stops at once rather than running out its loops on refusals.
    if (tries > maxTries) return false;
    if (count == 1) {
        steps.push_back({from, to});
        return true;
    }
    if (count > Capacity(cells.size(), free.size())) return false;
    if (_carryThroughCells(lo, hi, from, to)) return true;
    Attempt attempt{lo, hi, from, to, free};
    if (failed.contains(attempt)) return false;
    const std::size_t mark = steps.size();
    // Many empty columns alike would otherwise be tried in every order, a search that grows
    // with the factorial of their number.
    std::vector<int> triedKinds;
    for (std::size_t c = 0; c < free.size(); ++c) {
        SolStack* column = free[c];
        int kind = _kindOf(column);
        if (std::find(triedKinds.begin(), triedKinds.end(), kind) != triedKinds.end()) continue;
        triedKinds.push_back(kind);
        std::vector<SolStack*> others = free;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(c));
        int capacity = Capacity(cells.size(), others.size());
        // The upper part waits in the column while the lower part goes ahead. Parking as few
        // cards as will do takes the fewest steps.
        for (int parked = std::max(1, count - capacity); parked <= std::min(count - 1, capacity);
             ++parked) {
            int mid = hi - parked;
            if (!_accepts(column, mid, hi)) {
                if (tries > maxTries) return false;
                continue;
            }
            if (_carry(mid, hi, from, column, others) && _carry(lo, mid, from, to, others) &&
                _carry(mid, hi, column, to, others))
                return true;
            steps.resize(mark);
        }
    }
    failed.insert(std::move(attempt));
    return false;
}

int RunCarrier::_kindOf(const SolStack* column) const {
    auto found = kinds.find(column);
    return found == kinds.end() ? -1 : found->second;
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
