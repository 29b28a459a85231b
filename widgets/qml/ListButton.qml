import QtQuick

// One row of a scrolling list: as wide as the list, as high as the list's rowHeight.
FeltButton {
    width: parent ? parent.width : 320
    // The list that makes this item gives its own size; a plain parent Item type says nothing of
    // it, so the linter cannot know the property.
    // qmllint disable type
    height: parent && parent.rowHeight ? parent.rowHeight : 64
    // qmllint enable type
    font.pixelSize: height * 0.4
}
