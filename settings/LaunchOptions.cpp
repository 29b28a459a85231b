/*
 * Keeps one set of launch options for the whole process, built on first use.
 */
#include "settings/LaunchOptions.h"

namespace Felt {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

} // namespace Felt
