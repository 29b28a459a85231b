import QtQuick

// A pill-shaped text button. Its picture colour is multiplied by the colour of its state: black
// at rest, orange under the pointer. SimpleButton sets the same; a button that QML alone drives
// starts with them too, so it never shows white words on a white face.
//
// Made of plain items rather than a Qt Quick Controls button: the menu and the table show
// nothing else from the controls, whose import and objects were a good part of their start.
// It keeps the controls button's shape: `contentItem` sits inside 8 px by 6 px of padding over
// `background`, which fills the button; `down` holds while a press stays inside.
Item {
    id: control

    property string text
    property font font
    property bool hoverEnabled: true
    property bool checkable: false
    property bool checked: false
    readonly property alias hovered: area.containsMouse
    readonly property alias down: area.containsPress
    // Never true: the buttons take no focus, the keys stay with the table view beneath.
    readonly property bool visualFocus: false

    property color normalColor: "black"
    property color highlightedColor: FeltPalette.accent
    property color pressedColor: "black"
    property color imageColor: "white"
    readonly property bool lit: control.hovered || control.visualFocus
    readonly property color litColor: lit ? highlightedColor : normalColor
    readonly property color stateColor: control.down ? pressedColor : litColor

    property Item background: Rectangle {
        anchors.fill: parent
        radius: height / 2
        opacity: 0.82
        color: control.multiply(control.imageColor, control.stateColor)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.28 * control.imageColor.a)
    }

    property Item contentItem: Text {
        objectName: "label"
        anchors.fill: parent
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

    readonly property real implicitContentWidth: contentItem ? contentItem.implicitWidth : 0

    // A checkable button has changed its state by the time `clicked` is sent.
    signal clicked
    signal toggled

    implicitWidth: 240
    implicitHeight: 64
    font.pixelSize: 28
    font.family: FeltPalette.textFont
    font.bold: true

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: control.text
    Accessible.checkable: control.checkable
    Accessible.checked: control.checked
    Accessible.onPressAction: control._activate()

    // Channel by channel, as a tint multiplies a picture.
    function multiply(a: color, b: color): color {
        return Qt.rgba(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
    }

    function _activate() {
        if (control.checkable) {
            control.checked = !control.checked;
            control.toggled();
        }
        control.clicked();
    }

    Item {
        anchors.fill: parent
        children: control.background ? [control.background] : []
    }

    Item {
        x: 8
        y: 6
        width: control.width - 16
        height: control.height - 12
        children: control.contentItem ? [control.contentItem] : []
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: control.hoverEnabled
        onClicked: control._activate()
    }
}
