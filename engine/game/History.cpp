/*
 * Keeps whole-table snapshots in a list and moves through them for undo and redo. Save is meant to
 * run before a move, so currentIndex names the snapshot taken before the latest move still in
 * effect, and is -1 once all are undone.
 */
#include "History.h"

#include "SolGame.h"

namespace SolitaireEngine {

void History::Clear() {
    states.clear();
    currentIndex = 0;
}

// Counts one marker per pile plus one entry per card first, because the writes through the raw
// pointer do no bounds checks.
void History::_encodeInto(State& state) const {
    std::size_t size = game->stacks.size();
    for (const auto& pile : game->stacks)
        size += pile->cards.size();
    state.resize(size);
    int32_t* out = state.data();
    for (std::size_t p = 0; p < game->stacks.size(); ++p) {
        *out++ = pileMarker + static_cast<int32_t>(p);
        for (const CardRef& c : game->stacks[p]->cards)
            *out++ = c->GetHash();
    }
}

History::State History::Encode() const {
    State state;
    _encodeInto(state);
    return state;
}

const History::State& History::Save() {
    // Positions that could have been redone are dropped.
    if (currentIndex + 1 < Count()) states.resize(currentIndex < 0 ? 0 : currentIndex + 1);
    _encodeInto(states.emplace_back());
    currentIndex = Count() - 1;
    return states.back();
}

// Values from 3000 up are read as markers, so card hashes must stay below that. A pile is cleared
// when its marker is met, and its cards are rebuilt as new objects.
bool History::Apply(const State& state) {
    if (!state.empty() && state.front() < pileMarker) return false;
    SolStack* current = nullptr;
    for (int32_t value : state) {
        if (value >= pileMarker) {
            // A marker beyond the last pile is skipped.
            if (SolStack* pile = game->StackAt(value - pileMarker)) {
                current = pile;
                current->Clear();
            }
            continue;
        }
        if (!current) return false;
        current->AddCard(CardRef::New(value));
    }
    return true;
}

bool History::Restore(int restoreIndex) {
    if (states.empty() || restoreIndex < 0 || restoreIndex > Count() - 1) return false;
    return Apply(states[restoreIndex]);
}

// At the newest snapshot the present position is saved first, so that Redo can return to it. With
// one snapshot, Undo adds a second, restores index 0 and leaves currentIndex at -1; Redo then
// restores index 1.
bool History::Undo() {
    int index = currentIndex;
    if (currentIndex == Count() - 1) {
        Save();
        --currentIndex;
        index = currentIndex;
    }
    if (!Restore(index)) return false;
    --currentIndex;
    return true;
}

bool History::Redo() {
    if (!Restore(currentIndex + 2)) return false;
    ++currentIndex;
    return true;
}

} // namespace SolitaireEngine
