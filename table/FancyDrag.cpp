/*
 * Shows the stored fancy-drag setting on its toggle when created, counting a missing setting as
 * off.
 */
#include "table/FancyDrag.h"

#include "platform/Widget.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

#include <QQuickItem>

namespace Felt {

void FancyDrag::Awake() {
    bool on = PreferenceStore::Shared().GetInt(PreferenceKeys::fancyDrag, 0) != 0;
    auto* widget = GetComponent<Platform::Widget>();
    if (!widget || !widget->item) return;
    widget->Set("checked", on);
    // The toggle's second picture is its check mark.
    int images = 0;
    for (QQuickItem* child : widget->item->childItems()) {
        // Children that are not pictures are not counted; with fewer than two pictures none is
        // shown or hidden.
        if (!child->inherits("QQuickImage")) continue;
        if (++images == 2) {
            child->setVisible(on);
            break;
        }
    }
}

} // namespace Felt
