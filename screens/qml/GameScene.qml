import QtQuick
import Felt.Platform

// The table's widgets: the game's title, the move and time counters and the command buttons.
// The cards are drawn by the table below these widgets, in the middle of the screen; the
// widgets use the bands the layout leaves free: the title and counters the top band, the
// buttons the bottom band in portrait and the right-hand side in landscape. Presses that no
// widget takes go through to the cards.
Item {
    id: root

    // Presets of the scene, read by the scene code.
    property real orthographicSize: 540
    property real bannerHeight: 200
    property string cardset: "cardset4"
    property string placeholderSprite: "sprites/placeholder"
    property string gameTitle: ""
    property string movesCaption: "Moves"
    property string timeCaption: "Time"
    property string menuText: "Menu"
    property string newGameText: "New"
    property string restartText: "Restart"
    property string undoText: "Undo"
    property string redoText: "Redo"
    property string hintText: "Hint"
    readonly property bool portrait: ScreenShape.portrait(width, height)
    readonly property real unit: Math.min(width, height) / 720
    // The share of the screen the table leaves free on each side of its layout area: half the
    // banner's height out of the view's height, above and below, and in landscape as much of
    // the width left and right.
    readonly property real bandShare: (bannerHeight / 2) / (2 * orthographicSize)
    readonly property real band: height * bandShare
    readonly property real side: width * bandShare
    readonly property real margin: 8 * unit
    // The buttons stand in a column at the right where that band is wide enough for them, else
    // in a row along the bottom.
    readonly property bool buttonRow: portrait || side < 100 * unit
    readonly property real buttonWidth: buttonRow ? (width - 7 * margin) / 6 : side - 2 * margin
    readonly property real rowButtonHeight: Math.max(44, Math.min(band - 2 * margin, 96 * unit))
    readonly property real columnButtonHeight: Math.min(band * 0.95, (height - 7 * margin) / 6)
    readonly property real buttonHeight: buttonRow ? rowButtonHeight : columnButtonHeight
    // A band lower than a finger-sized button (small windows) keeps the row on the screen.
    readonly property real lowestRowTop: height - buttonHeight - margin / 2
    readonly property real rowTop: Math.min(height - (band + buttonHeight) / 2, lowestRowTop)
    readonly property real columnTop: (height - (6 * buttonHeight + 5 * margin)) / 2
    readonly property real counterFont: Math.min(34 * unit, band * 0.36)
    readonly property real buttonFont: Math.min(26 * unit, buttonWidth / 5.4, buttonHeight * 0.42)

    objectName: "Canvas"
    anchors.fill: parent

    // Title and counters share the top band in both orientations.
    Item {
        id: counters

        objectName: "Counters"
        x: root.margin
        width: root.width - 2 * root.margin
        height: root.band

        Text {
            id: title

            objectName: "GameTitle"
            text: root.gameTitle
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.tableTitleShadow
            font.family: FeltPalette.titleFont
            font.bold: true
            font.pixelSize: Math.min(44 * root.unit, root.band * 0.42)
            // Long titles beside wide counters on a narrow screen shrink before they are cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(font.pixelSize * 0.6)
            elide: Text.ElideRight
            width: parent.width - grid.width - 16 * root.unit
            anchors.verticalCenter: parent.verticalCenter
        }

        Grid {
            id: grid

            objectName: "CounterGrid"
            columns: 4
            columnSpacing: 12 * root.unit
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            verticalItemAlignment: Grid.AlignVCenter

            Text {
                text: root.movesCaption
                color: FeltPalette.caption
                font.family: FeltPalette.textFont
                font.pixelSize: root.counterFont * 0.75
            }

            Text {
                objectName: "MovesText"
                text: "0"
                color: FeltPalette.value
                font.family: FeltPalette.textFont
                font.bold: true
                font.pixelSize: root.counterFont
            }

            Text {
                text: root.timeCaption
                color: FeltPalette.caption
                font.family: FeltPalette.textFont
                font.pixelSize: root.counterFont * 0.75
            }

            Text {
                objectName: "TimeText"
                text: "0s"
                color: FeltPalette.value
                font.family: FeltPalette.textFont
                font.bold: true
                font.pixelSize: root.counterFont
            }
        }
    }

    // Commands: a row in the bottom band, or a column on the right in wide landscape windows.
    Grid {
        objectName: "Commands"
        columns: root.buttonRow ? 6 : 1
        spacing: root.margin
        x: root.buttonRow ? root.margin : root.width - root.side + root.margin
        y: root.buttonRow ? root.rowTop : root.columnTop

        FeltButton {
            objectName: "MenuButton"
            text: root.menuText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }

        FeltButton {
            objectName: "NewGameButton"
            text: root.newGameText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }

        FeltButton {
            objectName: "RestartButton"
            text: root.restartText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }

        FeltButton {
            objectName: "UndoButton"
            text: root.undoText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }

        FeltButton {
            objectName: "RedoButton"
            text: root.redoText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }

        FeltButton {
            objectName: "HintButton"
            text: root.hintText
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
        }
    }
}
