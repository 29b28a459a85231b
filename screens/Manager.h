#pragma once

#include "platform/Component.h"

namespace Felt {

// The in-game settings popup's controller. Only what the theme picker needs lives here so far:
// the popup reloads the table on closing when a choice changed.
class Manager : public Platform::Component {
public:
    static Manager* instance;
    bool isChange = false;

    void Awake() override { instance = this; }
    // What the theme picker's items call after a choice (ThemeManager::themeApplied).
    static void MarkChanged() {
        if (instance) instance->isChange = true;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

} // namespace Felt
