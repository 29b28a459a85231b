#include "SolGame_spider.h"

#include "../base/Utility.h"

namespace SolitaireEngine {

SolGame_spider::SolGame_spider() {
    Utility::Log("customized game spider");
}

void SolGame_spider::OnUpdate() {
    _openUncovered();
    constexpr int runLength = 13;
    auto foundations = FindStacks<Foundation>();
    for (Tableau* pile : FindStacks<Tableau>()) {
        if (pile->CountOpenCards() < runLength) continue;
        int index = pile->Count() - runLength;
        if (!CanMove(pile, index)) continue;
        // A run already on its way must not be sent twice, and a foundation already promised a
        // run is not empty: two runs on one foundation would corrupt the game.
        if (_isQueuedSource(pile)) continue;
        for (Foundation* f : foundations) {
            if (f->Count() > 0 || _isQueuedTarget(f)) continue;
            EnqueueMoveAndBuild(pile, index, f);
            break;
        }
    }
}

} // namespace SolitaireEngine
