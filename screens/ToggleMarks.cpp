/*
 * Reads and writes the checked state of toggles and shows their marks; state and mark are
 * separate, so a caller that changes one must set the other too.
 */
#include "screens/ToggleMarks.h"

#include <QQuickItem>

namespace Felt {

namespace {

void _showChild(QQuickItem* toggle, const char* name, bool shown) {
    if (!toggle) return;
    // findChild searches all descendants, so the mark may be nested.
    if (auto* mark = toggle->findChild<QQuickItem*>(QLatin1String(name))) mark->setVisible(shown);
}

} // namespace

bool ToggleState(const QQuickItem* toggle) {
    return toggle && toggle->property("checked").toBool();
}

void SetToggleState(QQuickItem* toggle, bool on) {
    if (toggle) toggle->setProperty("checked", on);
}

void ShowOnMark(QQuickItem* toggle, bool shown) {
    _showChild(toggle, "OnMark", shown);
}

void ShowOffMark(QQuickItem* toggle, bool shown) {
    _showChild(toggle, "OffMark", shown);
}

} // namespace Felt
