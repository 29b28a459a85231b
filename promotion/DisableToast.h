#pragma once

#include "platform/Component.h"

namespace Felt {

// A notice that hides itself: each time its object is enabled it waits `time` seconds, then
// deactivates the object. A notice hidden early forgets its wait.
class DisableToast : public Platform::Component {
public:
    float time = 2;

    void OnEnable() override;
    void OnDisable() override { StopRoutines(); }
};

} // namespace Felt
