import QtQuick
import QtQuick.Controls.Basic

// A pill-shaped text button. Its picture colour is multiplied by the colour of its state, the
// way SimpleButton sets them up: black at rest, orange under the pointer.
Button {
    id: control
    property color normalColor: "white"
    property color highlightedColor: "white"
    property color pressedColor: "white"
    property color imageColor: "white"
    readonly property color stateColor: control.down ? pressedColor
                                       : (control.hovered || control.visualFocus) ? highlightedColor
                                       : normalColor

    implicitWidth: 240
    implicitHeight: 64
    font.pixelSize: 28
    font.family: "DejaVu Sans"
    font.bold: true
    hoverEnabled: true
    // Keys stay with the table view beneath, which reads them.
    focusPolicy: Qt.NoFocus

    contentItem: Text {
        objectName: "label"
        text: control.text
        font: control.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
    }

    background: Rectangle {
        radius: height / 2
        opacity: 0.82
        color: Qt.rgba(control.imageColor.r * control.stateColor.r,
                       control.imageColor.g * control.stateColor.g,
                       control.imageColor.b * control.stateColor.b,
                       control.imageColor.a * control.stateColor.a)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.28 * control.imageColor.a)
    }
}
