import QtQuick

// The publisher's other apps over the menu. Hidden until opened; the scene code fills "Content"
// with entries and shows "Spinner" while the list is asked for.
Item {
    id: panel
    objectName: "MoreGamesPanel"
    anchors.fill: parent
    visible: false
    opacity: 0
    z: 50
    property string title: "More games"
    property string closeText: "Close"
    readonly property real unit: Math.min(width, height) / 720

    Behavior on opacity { NumberAnimation { duration: 180 } }

    // Takes every press, so nothing under the panel is reached through it.
    Rectangle {
        anchors.fill: parent
        color: "#c8000000"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: card
        width: Math.min(parent.width * 0.9, 640 * panel.unit)
        height: parent.height * 0.82
        anchors.centerIn: parent
        radius: 18 * panel.unit
        color: "#0f4a2a"
        border.color: FeltPalette.caption
        border.width: 2

        Text {
            id: heading
            anchors.horizontalCenter: parent.horizontalCenter
            y: 18 * panel.unit
            text: panel.title
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            font.bold: true
            font.pixelSize: 48 * panel.unit
        }
        Flickable {
            id: list
            anchors.top: heading.bottom
            anchors.topMargin: 12 * panel.unit
            anchors.bottom: closeButton.top
            anchors.bottomMargin: 12 * panel.unit
            x: 16 * panel.unit
            width: parent.width - 32 * panel.unit
            clip: true
            contentHeight: content.height
            Column {
                id: content
                objectName: "Content"
                width: list.width
            }
        }
        Rectangle {
            id: spinner

            objectName: "Spinner"
            visible: false
            width: 56 * panel.unit
            height: width
            radius: width / 2
            anchors.centerIn: list
            color: "transparent"
            border.width: 6 * panel.unit
            border.color: FeltPalette.caption
            Rectangle {
                width: parent.width / 4
                height: width
                radius: width / 2
                color: FeltPalette.gold
                anchors.horizontalCenter: parent.horizontalCenter
            }
            RotationAnimator on rotation {
                from: 0; to: 360; duration: 900
                loops: Animation.Infinite
                // An animator has no parent of its own: a bare `parent` was the panel's.
                running: spinner.visible
            }
        }
        FeltButton {
            id: closeButton
            objectName: "MoreGamesCloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18 * panel.unit
            text: panel.closeText
            height: 64 * panel.unit
            font.pixelSize: 28 * panel.unit
        }
    }
}
