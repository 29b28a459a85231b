import QtQuick
import QtQuick.Controls.Basic

// A pill-shaped text button. Its picture colour is multiplied by the colour of its state: black
// at rest, orange under the pointer. SimpleButton sets the same; a button that QML alone drives
// starts with them too, so it never shows white words on a white face.
Button {
    id: control

    property color normalColor: "black"
    property color highlightedColor: FeltPalette.accent
    property color pressedColor: "black"
    property color imageColor: "white"
    readonly property bool lit: control.hovered || control.visualFocus
    readonly property color litColor: lit ? highlightedColor : normalColor
    readonly property color stateColor: control.down ? pressedColor : litColor

    implicitWidth: 240
    implicitHeight: 64
    font.pixelSize: 28
    font.family: FeltPalette.textFont
    font.bold: true
    hoverEnabled: true
    // Keys stay with the table view beneath, which reads them.
    focusPolicy: Qt.NoFocus

    // Channel by channel, as a tint multiplies a picture.
    function multiply(a: color, b: color): color {
        return Qt.rgba(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
    }

    contentItem: Text {
        objectName: "label"
        text: control.text
        font: control.font
        color: FeltPalette.value
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A button narrower than its words (a long game name in a narrow list) shrinks them to
        // fit rather than cutting them at both ends; only past that are they elided.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(9, Math.round(control.font.pixelSize * 0.6))
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: height / 2
        opacity: 0.82
        color: control.multiply(control.imageColor, control.stateColor)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.28 * control.imageColor.a)
    }
}
