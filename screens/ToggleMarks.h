#pragma once

class QQuickItem;

namespace Felt {

// A toggle of the screens is a checkable widget with an on mark ("OnMark") and, in the table's
// popup, an off mark ("OffMark") among its children. Missing widgets and marks are skipped.
bool ToggleState(const QQuickItem* toggle);
void SetToggleState(QQuickItem* toggle, bool on);
void ShowOnMark(QQuickItem* toggle, bool shown);
void ShowOffMark(QQuickItem* toggle, bool shown);

} // namespace Felt
