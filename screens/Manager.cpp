#include "screens/Manager.h"

namespace Felt {

Manager* Manager::instance = nullptr;

} // namespace Felt
