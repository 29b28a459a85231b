import QtQuick

// A switch with its caption on the left and a box on the right. The scene code shows the box's
// marks: "OnMark" when on and, where a screen uses one, "OffMark" when off.
FeltButton {
    id: control
    checkable: true
    implicitWidth: 420
    implicitHeight: 64
    font.pixelSize: 26
    font.bold: false
    // The box's size and its gap to the right edge; the caption ends where the box begins.
    readonly property real boxSize: height * 0.62
    readonly property real boxMargin: height * 0.12

    contentItem: Item {
        anchors.fill: parent

        Text {
            objectName: "Caption"
            anchors.left: parent.left
            anchors.leftMargin: control.height * 0.2
            anchors.right: parent.right
            anchors.rightMargin: control.boxMargin + control.boxSize
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: FeltPalette.title
            // A narrow switch shrinks its caption before it cuts it short.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(9, Math.round(control.font.pixelSize * 0.6))
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "Box"
            anchors.right: parent.right
            anchors.rightMargin: control.boxMargin
            anchors.verticalCenter: parent.verticalCenter
            height: control.boxSize
            width: height
            radius: height * 0.22
            color: Qt.rgba(0, 0, 0, 0.35)
            border.width: 2
            border.color: FeltPalette.caption
            Text {
                objectName: "OnMark"
                visible: false
                anchors.centerIn: parent
                text: "\u2713"
                color: "#8ff0a4"
                font.family: FeltPalette.textFont
                font.bold: true
                font.pixelSize: parent.height * 0.8
            }
            Text {
                objectName: "OffMark"
                visible: false
                anchors.centerIn: parent
                text: "\u2013"
                color: "#c8bfa6"
                font.family: FeltPalette.textFont
                font.bold: true
                font.pixelSize: parent.height * 0.7
            }
        }
    }

    background: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.hovered ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(0, 0, 0, 0.3)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.2)
    }
}
