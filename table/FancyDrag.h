#pragma once

#include "platform/Component.h"

namespace Felt {

// Sets up the fancy-drag toggle of a settings screen from the stored setting. It sits on an
// object whose Platform::Widget is bound to the toggle; saving the switch is the screen's job.
class FancyDrag : public Platform::Component {
public:
    void Awake() override;
};

} // namespace Felt
