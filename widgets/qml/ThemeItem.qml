import QtQuick
import QtQuick.Controls.Basic

// One picture of the theme picker. Its first child shows the picture; the scene code tints it
// green when the item is the chosen one, and the frame shows that choice on any picture, a green
// table included.
AbstractButton {
    id: item

    readonly property bool chosen: picture.tint.r < 0.5 && picture.tint.g > 0.5

    // The list that makes this item gives its own size; a plain parent Item type says nothing of
    // it, so the linter cannot know the property.
    // qmllint disable type
    width: parent && parent.itemWidth ? parent.itemWidth : 120
    // qmllint enable type
    height: parent ? parent.height : 168
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    Image {
        id: picture

        property color tint: "white"

        objectName: "ThemeImage"
        anchors.fill: parent
        anchors.margins: 6
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }

    background: Rectangle {
        radius: 10
        // A mid tone under the pictures, so the line drawings of the designs show too.
        color: item.hovered ? Qt.rgba(0.45, 0.45, 0.45, 0.6) : Qt.rgba(0.35, 0.35, 0.35, 0.45)
        border.width: item.chosen ? 4 : 1
        // The green of the switches' on mark.
        border.color: item.chosen ? "#8ff0a4" : FeltPalette.faintOutline
    }
}
