import QtQuick
import QtQuick.Controls.Basic

// The rules of the selected game: its title, then the text in a scrolling column, and the way
// back.
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property string backText: "Back"
    property string playText: "Play"

    readonly property real unit: Math.min(width, height) / 720
    readonly property real margin: 16 * unit
    readonly property real rowHeight: Math.max(48, 64 * unit)
    readonly property real fontSize: Math.max(16, 26 * unit)
    // Lines of text stay a comfortable length on wide screens: some seventy letters.
    readonly property real textWidth: Math.min(width - 4 * margin, 36 * fontSize)

    FeltButton {
        objectName: "BackButton"
        x: root.margin
        y: root.margin
        text: root.backText
        height: root.rowHeight
        font.pixelSize: root.fontSize
    }

    Text {
        objectName: "Text_Title"
        x: 2 * root.margin + root.rowHeight * 2.4
        width: root.width - 2 * x
        y: root.margin
        height: root.rowHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: ""
        color: FeltPalette.title
        style: Text.Raised
        styleColor: FeltPalette.tableTitleShadow
        font.family: FeltPalette.titleFont
        font.bold: true
        font.pixelSize: 48 * root.unit
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
    }

    Rectangle {
        objectName: "Sheet"
        x: (root.width - root.textWidth) / 2 - root.margin
        y: 2 * root.margin + root.rowHeight
        width: root.textWidth + 2 * root.margin
        height: root.height - y - root.margin
        radius: 16 * root.unit
        color: Qt.rgba(0, 0, 0, 0.32)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.16)

        Flickable {
            objectName: "Scroll"
            anchors.fill: parent
            anchors.margins: root.margin
            clip: true
            contentWidth: width
            contentHeight: content.height
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            // While the text moves, shows how far down it is and how much is left.
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                id: content
                objectName: "Content"
                width: parent.width
                Text {
                    objectName: "HelpText"
                    width: parent.width
                    text: ""
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    color: FeltPalette.title
                    linkColor: FeltPalette.accent
                    lineHeight: 1.15
                    font.family: FeltPalette.textFont
                    font.pixelSize: root.fontSize * 0.9
                }
            }
        }
    }

    // Desktop keys: Esc (and a phone's back key) goes back; the scene code connects them.
    Shortcut {
        objectName: "BackShortcut"
        sequences: ["Esc", "Back"]
    }
}
