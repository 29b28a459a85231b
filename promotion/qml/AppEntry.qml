import QtQuick

// One app of the more-games panel: its icon and name; a press opens its store page.
Item {
    id: entry
    signal clicked()
    property real unit: 1
    width: parent ? parent.width : 400
    height: 84 * unit

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4 * entry.unit
        radius: 10 * entry.unit
        color: area.pressed ? "#40ffffff" : "#22ffffff"
        border.color: "#30ffffff"
    }
    Image {
        objectName: "AppIcon"
        x: 14 * entry.unit
        width: 60 * entry.unit
        height: width
        anchors.verticalCenter: parent.verticalCenter
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        // The file may be written again under the same name.
        cache: false
    }
    Text {
        objectName: "AppName"
        x: 90 * entry.unit
        width: parent.width - x - 14 * entry.unit
        anchors.verticalCenter: parent.verticalCenter
        color: FeltPalette.value
        font.family: FeltPalette.textFont
        font.pixelSize: 26 * entry.unit
        elide: Text.ElideRight
        // Names come from a server: plain text only.
        textFormat: Text.PlainText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: entry.clicked()
    }
}
