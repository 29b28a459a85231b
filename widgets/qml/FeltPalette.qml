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
    readonly property string titleFont: "C059"
    readonly property string textFont: "DejaVu Sans"
}
