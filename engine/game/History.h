#pragma once

#include <cstdint>
#include <vector>

namespace SolitaireEngine {

class SolGame;

// Undo and redo by snapshots of the whole table. A state lists, for each pile in order, the
// marker 3000 + pile position followed by the hashes of its cards from the bottom up.
class History {
public:
    using State = std::vector<int32_t>;

    SolGame* game = nullptr;
    std::vector<State> states;
    int currentIndex = 0;

    explicit History(SolGame* g) : game(g) {}

    void Clear();
    const State& Save();
    bool Restore(int restoreIndex);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return currentIndex >= 0 && Count() > 0; }
    bool CanRedo() const { return currentIndex + 2 < Count(); }
    int Count() const { return static_cast<int>(states.size()); }

    // The present position in the state format; saves nothing.
    State Encode() const;
    // Rebuilds the piles from a state; false, with the piles untouched, when it does not start
    // with a pile marker.
    bool Apply(const State& state);

    static constexpr int32_t pileMarker = 3000;

private:
    void _encodeInto(State& state) const;
};

} // namespace SolitaireEngine
