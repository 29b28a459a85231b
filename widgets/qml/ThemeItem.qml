import QtQuick
import QtQuick.Controls.Basic

// One picture of the theme picker. Its first child shows the picture; the scene code tints it
// green when the item is the chosen one.
AbstractButton {
    id: item
    // The list that makes this item gives its own size; a plain parent Item type says nothing of
    // it, so the linter cannot know the property.
    // qmllint disable type
    width: parent && parent.itemWidth ? parent.itemWidth : 120
    // qmllint enable type
    height: parent ? parent.height : 168
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    Image {
        objectName: "ThemeImage"
        property color tint: "white"
        anchors.fill: parent
        anchors.margins: 4
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    background: Rectangle {
        radius: 10
        color: item.hovered ? Qt.rgba(1, 1, 1, 0.22) : FeltPalette.rowLight
        border.width: 1
        border.color: FeltPalette.faintOutline
    }
}
