import QtQuick

// Stands in for a screen that is not built yet: its name and a way back.
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property string sceneTitle: ""
    property string notice: "Coming soon"
    property string backText: "Back"
    readonly property real unit: Math.min(width, height) / 720

    Column {
        anchors.centerIn: parent
        spacing: 28 * root.unit

        Text {
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.sceneTitle
            color: FeltPalette.title
            font.family: FeltPalette.titleFont
            font.pixelSize: 64 * root.unit
            font.bold: true
        }
        Text {
            objectName: "Notice"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.notice
            color: FeltPalette.caption
            font.family: FeltPalette.titleFont
            font.italic: true
            font.pixelSize: 32 * root.unit
        }
        FeltButton {
            objectName: "BackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.backText
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }
    }
}
