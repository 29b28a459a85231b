/*
 * Shows a smoothed frame time in a text label created from inline QML. Start puts the label under
 * the scene's root widget, Update blends each frame's time into deltaTime, and LateUpdate fits the
 * label to the current screen and writes the text. If no label could be made, LateUpdate does
 * nothing.
 */
#include "promotion/FPSComponent.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace Felt {

using namespace Platform;

namespace {
const char* labelQml = R"(
import QtQuick
Text {
    objectName: "FpsLabel"
    z: 100000
    color: "white"
    style: Text.Outline
    styleColor: "#80000000"
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignTop
    font.family: "DejaVu Sans"
}
)";
} // namespace

// Multiplies before dividing, as 2 / 100 alone would be 0 in integers. A 1920 by 1080 screen gives
// a band of 1920 by 21 and a font of 43 pixels, so the text reaches below the band; the label does
// not clip it.
QRect FPSComponent::LabelRect(QSizeF screen) {
    int w = int(screen.width());
    int h = int(screen.height());
    return QRect(0, 0, w, h * 2 / 100);
}

int FPSComponent::FontSize(QSizeF screen) {
    return int(screen.height()) * 4 / 100;
}

QString FPSComponent::Text(float dt) {
    // Before the first measured frame there is no rate to show.
    QString fps = dt > 0 ? QString::number(1.0 / dt, 'f', 0) : QStringLiteral("-");
    // For 0.0166 seconds this gives "16.6 ms (60 fps)".
    return QString::number(dt * 1000.0, 'f', 1) + QStringLiteral(" ms (") + fps +
           QStringLiteral(" fps)");
}

void FPSComponent::Start() {
    QQuickItem* root = GetScene().WidgetRoot();
    QQmlEngine* engine = GetRuntime().Engine();
    if (!root || !engine) return;
    QQmlComponent component(engine);
    component.setData(QByteArray(labelQml), QUrl());
    label = qobject_cast<QQuickItem*>(component.create(engine->rootContext()));
    if (!label) {
        Log(QStringLiteral("frame time label not made: ") + component.errorString().trimmed());
        return;
    }
    // The parent item makes the label appear; the QObject parent owns it. If the root goes first,
    // it deletes the label and the QPointer turns null, which OnDestroy can still pass to delete.
    label->setParentItem(root);
    label->setParent(root);
}

void FPSComponent::Update() {
    // Closes a tenth of the gap each frame: from 0, steady frames of 0.02 give 0.002, then 0.0038,
    // so the shown time climbs at first.
    deltaTime += (float(GetScene().GetTime().deltaTime) - deltaTime) * 0.1f;
}

void FPSComponent::LateUpdate() {
    if (!label) return;
    QSizeF screen = GetRuntime().ScreenSize();
    QRect band = LabelRect(screen);
    label->setPosition(band.topLeft());
    label->setSize(band.size());
    QFont font = label->property("font").value<QFont>();
    // The font is set only when its size changes, and never below 1, since QFont takes no pixel
    // size of 0.
    if (int size = std::max(1, FontSize(screen)); font.pixelSize() != size) {
        font.setPixelSize(size);
        label->setProperty("font", font);
    }
    label->setProperty("text", Text(deltaTime));
}

void FPSComponent::OnDestroy() {
    delete label.data();
}

} // namespace Felt
