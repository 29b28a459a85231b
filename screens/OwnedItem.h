#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>

namespace Felt {

// A widget made from a template for a scene object: it goes with the object, at once out of
// its layout and later out of memory.
class OwnedItem : public Platform::Component {
public:
    explicit OwnedItem(QQuickItem* widget = nullptr) : item(widget) {}

    // Held here: the object's other components are already gone when this one is destroyed.
    QPointer<QQuickItem> item;

    void OnDestroy() override {
        if (!item) return;
        QQuickItem* list = item->parentItem();
        item->setVisible(false);
        item->setParentItem(nullptr);
        item->deleteLater();
        // A row or column closes the gap at once, not only when the window next draws.
        if (list && list->metaObject()->indexOfMethod("forceLayout()") >= 0)
            QMetaObject::invokeMethod(list, "forceLayout");
    }
};

} // namespace Felt
