pragma Singleton
import QtQuick

// The colours and typefaces of the widgets, named by their use, for every scene alike.
QtObject {
    // Titles and headings in the serif face, captions a shade darker than titles.
    readonly property color title: "#fff8e7"
    readonly property color caption: "#e8dcb5"
    // Figures and button labels.
    readonly property color value: "white"
    readonly property color titleShadow: "#40000000"
    // Over the busy table a title needs a deeper shadow to stand out.
    readonly property color tableTitleShadow: "#50000000"
    // Small print over the felt and the cards needs the deepest shadow to stay readable.
    readonly property color noticeShadow: "#80000000"
    // What is lit: a highlighted entry, a link, a button under the pointer.
    readonly property color accent: "#f39c12"
    // A lit list's face: the accent as the buttons show it, the felt shining through a little.
    readonly property color accentFill: Qt.rgba(accent.r, accent.g, accent.b, 0.82)
    readonly property color gold: "#e0a030"
    // Thin white rims of buttons, lists and panels.
    readonly property color outline: Qt.rgba(1, 1, 1, 0.28)
    readonly property color faintOutline: Qt.rgba(1, 1, 1, 0.25)
    // A white film over a lit or chosen row.
    readonly property color rowLight: Qt.rgba(1, 1, 1, 0.08)
    readonly property string titleFont: "C059"
    readonly property string textFont: "DejaVu Sans"
}
