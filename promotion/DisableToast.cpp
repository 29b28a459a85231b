#include "promotion/DisableToast.h"

#include "platform/Scene.h"
#include "platform/Time.h"

namespace Felt {

void DisableToast::OnEnable() {
    // `time` is read while waiting, so a notice set up right after it is added (and enabled)
    // waits for the time it was given.
    const Platform::Time* clock = &GetScene().GetTime();
    double shownAt = clock->time;
    StartRoutine([this, clock, shownAt] {
        if (clock->time + 1e-9 < shownAt + time) return true;
        Object().SetActive(false);
        return false;
    });
}

} // namespace Felt
