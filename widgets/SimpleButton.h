#pragma once

#include "platform/Component.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <array>

namespace Felt {

// A text button that fits its width to its text over the frames after each change and clicks.
// It sits on an object with a Platform::Widget bound to the button.
class SimpleButton : public Platform::Component {
public:
    // Widest advance seen per character code, shared by every button, one table per font (its
    // family, size and style): a table shared across sizes would keep a big window's widths after
    // the window shrinks and push buttons past its edge.
    static QHash<QString, std::array<int, 256>> charAdvance;
    static constexpr int _updateCount = 8;
    bool autoResizeWidth = true;
    QPointer<QQuickItem> btn;
    QPointer<QQuickItem> txt;
    int textLen = -1;
    int frameUpdate = 0;

    void SetText(const QString& t);
    QQuickItem* GetText() const;
    QQuickItem* GetButton() const;
    static int calculateWidthOfText(const QString& text, const QFont& font);

    void Start() override;
    void Update() override;
    // While the width is being fitted.
    bool NeedsSteps() const override { return autoResizeWidth && frameUpdate > 0; }
};

// Adds the click sound to the button of its object.
class ClickyButton : public Platform::Component {
public:
    void Start() override;
};

} // namespace Felt
