import QtQuick
import QtQuick.Controls.Basic
import Felt.Platform

// The options: three lists and four switches, and in landscape a preview of the chosen cards on
// the chosen background. Nothing is kept until Save; Back leaves without keeping.
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property string heading: "Options"
    property string backText: "Back"
    property string saveText: "Save"
    property string backgroundText: "Background"
    property string cardColorText: "Card colour"
    property string cardDesignText: "Card set"
    property string fancyDragText: "Fancy dragging"
    property string messyCardsText: "Messy table"
    property string winnableOnlyText: "Winnable deals only"
    property string liveMarkText: "Show if still winnable"
    property string soundsText: "Sounds"
    property string musicText: "Music"

    // The preview needs a screen wider than high; a square one shows the form alone.
    readonly property bool landscape: ScreenShape.landscape(width, height)
    readonly property real unit: Math.min(width, height) / 720
    readonly property real margin: 12 * unit
    // The heading, three captioned lists, six switches and Save take some thirteen rows and
    // eighteen margins; a window that holds them shows the form without scrolling.
    readonly property real rowHeight: Math.max(44, Math.min(64 * unit, (height - 18 * margin) / 13))
    readonly property real fontSize: Math.max(15, Math.min(26 * unit, rowHeight * 0.4))
    readonly property real formWidth: landscape ? Math.min(width * 0.5, 620 * unit)
                                                : Math.min(width - 4 * margin, 720 * unit)

    Row {
        objectName: "Heading"
        x: root.margin
        y: root.margin
        spacing: root.margin
        FeltButton {
            objectName: "BackButton"
            text: root.backText
            height: root.rowHeight
            font.pixelSize: root.fontSize
        }
        Text {
            objectName: "Title"
            anchors.verticalCenter: parent.verticalCenter
            text: root.heading
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            font.bold: true
            font.pixelSize: Math.min(48 * root.unit, root.rowHeight * 0.8)
        }
    }

    // A window too low for the whole form scrolls it; portrait keeps room for Save below.
    Flickable {
        id: formArea
        objectName: "FormArea"
        x: root.landscape ? 3 * root.margin : (root.width - width) / 2
        // Below the heading; a tall screen centres the form and its Save button.
        readonly property real headingClear: root.rowHeight + 3 * root.margin
        readonly property real centred: (root.height - form.height - root.rowHeight * 1.1) / 2
        readonly property real below: root.landscape ? root.margin
                                                     : root.rowHeight * 1.1 + 3 * root.margin

        y: root.landscape ? headingClear : Math.max(headingClear, centred)
        width: root.formWidth
        height: Math.min(form.height, root.height - y - below)
        contentWidth: width
        contentHeight: form.height
        clip: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: form
            objectName: "Form"
            width: root.formWidth
            spacing: root.margin * 0.8

            Caption {
                baseSize: root.fontSize
                rowHeight: root.rowHeight
                text: root.backgroundText
            }
            FeltDropdown {
                objectName: "Dropdown_Background"
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            Caption {
                baseSize: root.fontSize
                rowHeight: root.rowHeight
                text: root.cardColorText
            }
            FeltDropdown {
                objectName: "Dropdown_CardColor"
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            Caption {
                baseSize: root.fontSize
                rowHeight: root.rowHeight
                text: root.cardDesignText
            }
            FeltDropdown {
                objectName: "Dropdown_CardDesign"
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            Item {
                width: 1
                height: root.margin * 0.5
            }
            FeltToggle {
                objectName: "Toggle_FancyDrag"
                text: root.fancyDragText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltToggle {
                objectName: "Toggle_MessyCards"
                text: root.messyCardsText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltToggle {
                objectName: "Toggle_WinnableOnly"
                text: root.winnableOnlyText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltToggle {
                objectName: "Toggle_LiveMark"
                text: root.liveMarkText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltToggle {
                objectName: "Toggle_Sounds"
                text: root.soundsText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltToggle {
                objectName: "Toggle_Music"
                text: root.musicText
                width: parent.width
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
        }
    }

    // An inline component does not see the ids of the file: its sizes come in by properties.
    component Caption: Text {
        property real baseSize: 26
        property real rowHeight: 64

        color: FeltPalette.caption
        font.family: FeltPalette.titleFont
        font.italic: true
        font.pixelSize: baseSize * 0.85
        leftPadding: rowHeight * 0.3
    }

    FeltButton {
        objectName: "SaveButton"
        text: root.saveText
        x: root.landscape ? preview.x + (preview.width - width) / 2 : (root.width - width) / 2
        y: root.landscape ? preview.y + preview.height + 3 * root.margin : portraitY
        // Below the form, but never off the screen.
        readonly property real portraitY: Math.min(formArea.y + formArea.height + 2 * root.margin,
                                                   root.height - height - root.margin)
        height: root.rowHeight * 1.1
        font.pixelSize: root.fontSize * 1.15
    }

    // The preview: the three cards of the chosen set on the chosen background.
    Rectangle {
        id: preview
        objectName: "Preview"
        readonly property real cardWidth: Math.min(width / 3.6, height / 1.8 / 1.4)
        x: formArea.x + formArea.width + 3 * root.margin
        y: formArea.y
        width: root.width - x - 3 * root.margin
        height: Math.min(root.height - y - 5 * root.margin - root.rowHeight * 1.1, width * 0.75)
        radius: 18 * root.unit
        color: "transparent"
        border.width: 2
        border.color: FeltPalette.faintOutline
        clip: true

        Rectangle {
            objectName: "Image_Background"
            anchors.fill: parent
            anchors.margins: 2
            radius: parent.radius
            color: "white"
        }
        Image {
            objectName: "Image_CardBack"
            width: parent.cardWidth
            height: width * 1.4
            x: parent.width * 0.22 - width / 2
            y: (parent.height - height) / 2
            fillMode: Image.PreserveAspectFit
            smooth: true
            antialiasing: true
        }
        // The design is drawn over a plain card, as on the table's backs.
        Rectangle {
            x: design.x + design.width * 0.03
            y: design.y + design.height * 0.03
            width: design.width * 0.94
            height: design.height * 0.94
            radius: width * 0.08
            rotation: design.rotation
            antialiasing: true
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.35)
        }
        Image {
            id: design
            objectName: "Image_CardDesign"
            width: parent.cardWidth
            height: width * 1.4
            x: parent.width * 0.5 - width / 2
            y: (parent.height - height) / 2
            fillMode: Image.PreserveAspectFit
            smooth: true
            antialiasing: true
        }
        Image {
            objectName: "Image_Card"
            width: parent.cardWidth
            height: width * 1.4
            x: parent.width * 0.78 - width / 2
            y: (parent.height - height) / 2
            fillMode: Image.PreserveAspectFit
            smooth: true
            antialiasing: true
        }
    }

    // Desktop keys: Esc (and a phone's back key) goes back; the scene code connects them.
    Shortcut {
        objectName: "BackShortcut"
        sequences: ["Esc", "Back"]
    }
}
