#pragma once

#include "platform/Component.h"

#include <QSizeF>

namespace Platform {
class SceneObject;
}

namespace Felt {

// The main menu's decoration: a fan of cards above the buttons, placed for the window's shape.
class MenuComponent : public Platform::Component {
public:
    Platform::SceneObject* fan = nullptr;

    void Start() override;
    void Update() override;

private:
    void _place();

    QSizeF placedFor;
};

} // namespace Felt
