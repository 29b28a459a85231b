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
        color: FeltPalette.value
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

        color: lit ? FeltPalette.accentFill : Qt.rgba(0, 0, 0, 0.82)
        border.width: 2
        border.color: FeltPalette.outline
    }
    // The linter of Qt 6.4 misses the ids of the file inside a delegate, where they are seen.
    // qmllint disable unqualified
    delegate: ItemDelegate {
        id: entry

        required property string modelData
        required property int index

        width: control.width
        height: control.height * 0.85
        highlighted: control.highlightedIndex === index
        contentItem: Text {
            objectName: "label"
            text: entry.modelData
            font: control.font
            color: entry.highlighted ? FeltPalette.accent : FeltPalette.value
            verticalAlignment: Text.AlignVCenter
            leftPadding: control.height * 0.3
        }
        background: Rectangle {
            color: entry.highlighted ? FeltPalette.rowLight : "transparent"
        }
    }
    // qmllint enable unqualified
    popup: Popup {
        y: control.height
        width: control.width
        height: Math.min(contentItem.implicitHeight + 8, control.Window.height * 0.6)
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            // The type of this model is missing from the type files the linter of Qt 6.4 reads.
            // qmllint disable type
            model: control.popup.visible ? control.delegateModel : null
            // qmllint enable type
            currentIndex: control.highlightedIndex
        }
        background: Rectangle {
            radius: 12
            color: "#f0102a18"
            border.color: FeltPalette.outline
            border.width: 2
        }
    }
}
