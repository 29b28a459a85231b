#include "promotion/DisableToast.h"

#include "platform/SceneObject.h"

namespace Felt {

void DisableToast::OnEnable() {
    Invoke([this] { Object().SetActive(false); }, time);
}

} // namespace Felt
