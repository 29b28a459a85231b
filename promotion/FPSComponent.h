#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace Felt {

// The frame time, smoothed, in a white label at the top left of the screen, above everything.
class FPSComponent : public Platform::Component {
public:
    float deltaTime = 0;
    QPointer<QQuickItem> label;

    // The label's band and font for a screen size, in whole pixels cut towards zero.
    static QRect LabelRect(QSizeF screen);
    static int FontSize(QSizeF screen);
    static QString Text(float deltaTime);

    void Start() override;
    void Update() override;
    // The label shows the time of every frame, so frames go on while it is shown.
    bool NeedsSteps() const override { return true; }
    void LateUpdate() override;
    void OnDestroy() override;
};

} // namespace Felt
