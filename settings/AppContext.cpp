#include "settings/AppContext.h"

#include "engine/game/SolGame.h"

namespace Felt {

namespace {

AppContext* installed = nullptr;

} // namespace

AppContext::AppContext() = default;
// Out of line: the kept game is destroyed where its type is complete.
AppContext::~AppContext() = default;

AppContext& AppContext::Current() {
    static AppContext application;
    return installed ? *installed : application;
}

void AppContext::Install(AppContext* context) {
    installed = context;
}

} // namespace Felt
