#pragma once

#include "platform/Component.h"

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

// Shows the notice object when the stock of the game in play runs out for good: the moment the
// game can no longer deal, after it could. A new deal starts watching afresh.
class RedealNotice : public Platform::Component {
public:
    Platform::SceneObject* notice = nullptr;

    void FixedUpdate() override;

private:
    const SolitaireEngine::SolGame* watched = nullptr;
    bool couldDeal = false;
};

} // namespace Felt
