#pragma once

#include "platform/Component.h"

#include <QString>

namespace Felt {

// The rating control: opens the store's page of the game itself.
class RateUs : public Platform::Component {
public:
    // The store's details link form (a setting); empty opens nothing.
    QString storeLinkForm;

    void Rate();
};

} // namespace Felt
