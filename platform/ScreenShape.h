#pragma once

#include "platform/Orientation.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Platform {

// The orientation rule for QML: the singleton ScreenShape of the module Felt.Platform.
class ScreenShape : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE bool portrait(qreal width, qreal height) const { return IsPortrait(width, height); }
    Q_INVOKABLE bool landscape(qreal width, qreal height) const {
        return IsLandscape(width, height);
    }
};

} // namespace Platform
