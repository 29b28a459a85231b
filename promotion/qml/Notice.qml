import QtQuick

// A short notice over the table, such as that the stock will not come back; it hides itself.
Item {
    id: notice
    objectName: "Notice"
    anchors.fill: parent
    z: 30
    visible: false
    property string text: "No more redeals"
    readonly property real unit: Math.min(width, height) / 720

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.62
        width: label.implicitWidth + 48 * notice.unit
        height: label.implicitHeight + 24 * notice.unit
        radius: height / 2
        color: "#d0101010"
        border.color: "#60ffffff"
        Text {
            id: label
            anchors.centerIn: parent
            text: notice.text
            color: FeltPalette.title
            font.family: FeltPalette.textFont
            font.bold: true
            font.pixelSize: 28 * notice.unit
        }
    }
}
