import QtQuick
import QtQuick.Controls.Basic

// A drop-down list in the buttons' colours; the scene code gives it its entries.
ComboBox {
    id: control
    implicitWidth: 420
    implicitHeight: 64
    font.pixelSize: 26
    font.family: FeltPalette.textFont
    focusPolicy: Qt.NoFocus

    contentItem: Text {
        leftPadding: control.height * 0.4
        text: control.displayText
        font: control.font
        color: "white"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Text {
        x: control.width - width - control.height * 0.35
        anchors.verticalCenter: parent.verticalCenter
        text: "\u25be"
        color: FeltPalette.caption
        font.pixelSize: control.height * 0.5
    }
    background: Rectangle {
        radius: height / 2
        readonly property bool lit: control.hovered || control.pressed

        color: lit ? Qt.rgba(0.95, 0.61, 0.07, 0.82) : Qt.rgba(0, 0, 0, 0.82)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.28)
    }
    delegate: ItemDelegate {
        width: control.width
        height: control.height * 0.85
        contentItem: Text {
            objectName: "label"
            text: modelData
            font: control.font
            color: highlighted ? "#f39c12" : "white"
            verticalAlignment: Text.AlignVCenter
            leftPadding: control.height * 0.3
        }
        highlighted: control.highlightedIndex === index
        background: Rectangle {
            color: highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        }
    }
    popup: Popup {
        y: control.height
        width: control.width
        height: Math.min(contentItem.implicitHeight + 8, control.Window.height * 0.6)
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
        }
        background: Rectangle {
            radius: 12
            color: "#f0102a18"
            border.color: Qt.rgba(1, 1, 1, 0.28)
            border.width: 2
        }
    }
}
