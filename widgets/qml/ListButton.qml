import QtQuick

// One row of a scrolling list: as wide as the list, as high as the list's rowHeight.
FeltButton {
    width: parent ? parent.width : 320
    height: parent && parent.rowHeight ? parent.rowHeight : 64
    font.pixelSize: height * 0.4
}
