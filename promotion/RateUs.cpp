/*
 * Builds the store link for this package and opens it, or does nothing when the link is invalid.
 */
#include "promotion/RateUs.h"

#include "platform/Runtime.h"
#include "promotion/PromotionLinks.h"

namespace Felt {

void RateUs::Rate() {
    Platform::Services& services = GetRuntime().GetServices();
    QUrl link = PromotionLinks::StoreLink(storeLinkForm, services.PackageId());
    if (link.isValid()) services.OpenUrl(link);
}

} // namespace Felt
