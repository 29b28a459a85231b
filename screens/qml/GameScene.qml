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
    // The deal's code, for players to share, and the table's word on whether it can still be won.
    property string dealCode: ""
    property string dealCaption: "Deal"
    property string dealMark: ""
    // A new game waits for the solver to find a winnable deal: a spinner once it takes a moment.
    property bool findingDeal: false
    // The rest wins by moves nobody wants to make by hand: one press plays them.
    property bool canFinish: false
    property string finishText: "Finish"
    // Opening a deal by its code from the popup; the error says what is wrong with a code.
    property string playDealText: "Play deal"
    property string dealCodeHint: "Deal code"
    property string dealCodeError: ""
    property string findingDealText: "Finding a winnable deal"
    // The size of the menu controller's banner at the top right while it shows. Title and
    // counters stand below it where the top band has room, else left of it.
    property real adBannerWidth: 0
    property real adBannerHeight: 0
    property string movesCaption: "Moves"
    property string timeCaption: "Time"
    property string menuText: "Menu"
    property string newGameText: "New"
    property string restartText: "Restart"
    property string undoText: "Undo"
    property string redoText: "Redo"
    property string hintText: "Hint"
    property string moreText: "More"
    property string gamesText: "Games"
    property string rulesText: "Rules"
    property string settingsText: "Settings"
    property string themesText: "Themes"
    property string closeText: "Close"
    property string quitText: "Quit"
    property string fancyDragText: "Fancy dragging"
    property string messyCardsText: "Messy table"
    property string winnableOnlyText: "Winnable deals only"
    property string liveMarkText: "Show if still winnable"
    property string soundsText: "Sounds"
    property string musicText: "Music"
    property string cardBacksText: "Backs"
    property string cardFrontsText: "Designs"
    property string backgroundsText: "Tables"
    property string themeItem: Qt.resolvedUrl("ThemeItem.qml")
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
    // Six commands and the button of the bottom panel.
    readonly property int commandCount: 7
    readonly property real rowButtonWidth: (width - (commandCount + 1) * margin) / commandCount
    readonly property real buttonWidth: buttonRow ? rowButtonWidth : side - 2 * margin
    readonly property real rowButtonHeight: Math.max(44, Math.min(band - 2 * margin, 96 * unit))
    readonly property real columnSlot: (height - (commandCount + 1) * margin) / commandCount
    readonly property real columnButtonHeight: Math.min(band * 0.95, columnSlot)
    readonly property real buttonHeight: buttonRow ? rowButtonHeight : columnButtonHeight
    // A band lower than a finger-sized button (small windows) keeps the row on the screen.
    readonly property real lowestRowTop: height - buttonHeight - margin / 2
    readonly property real rowTop: Math.min(height - (band + buttonHeight) / 2, lowestRowTop)
    readonly property real columnHeight: commandCount * buttonHeight + (commandCount - 1) * margin
    readonly property real columnTop: (height - columnHeight) / 2
    readonly property bool belowBanner: adBannerHeight > 0 && band - adBannerHeight >= 40 * unit
    readonly property real besideBanner: belowBanner ? 0 : adBannerWidth
    readonly property real topBand: belowBanner ? band - adBannerHeight : band
    readonly property real counterFont: Math.min(34 * unit, topBand * 0.36)
    readonly property real buttonFont: Math.min(26 * unit, buttonWidth / 5.4, buttonHeight * 0.42)

    objectName: "Canvas"
    anchors.fill: parent

    // Title and counters share the top band in both orientations.
    Item {
        id: counters

        objectName: "Counters"
        x: root.margin
        y: root.band - root.topBand
        width: root.width - 2 * root.margin
        height: root.topBand

        Column {
            width: parent.width - grid.width - root.besideBanner - 16 * root.unit
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: title

                objectName: "GameTitle"
                text: root.gameTitle
                color: FeltPalette.title
                style: Text.Raised
                styleColor: FeltPalette.tableTitleShadow
                font.family: FeltPalette.titleFont
                font.bold: true
                // The title gives up some of the band when the deal's line shares it.
                readonly property real bandShare: dealLine.visible ? 0.34 : 0.42

                font.pixelSize: Math.min(44 * root.unit, root.topBand * bandShare)
                // Long titles beside wide counters on a narrow screen shrink before they are cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(font.pixelSize * 0.6)
                elide: Text.ElideRight
                width: parent.width
            }

            Text {
                id: dealLine

                objectName: "DealLine"
                visible: text !== ""
                readonly property string code: root.dealCode !== ""
                                               ? root.dealCaption + " " + root.dealCode : ""

                // The code and the mark, either missing, joined by a middle dot.
                text: code !== "" && root.dealMark !== "" ? code + "  \u00b7  " + root.dealMark
                                                          : code + root.dealMark
                color: FeltPalette.caption
                font.family: FeltPalette.textFont
                font.pixelSize: Math.min(24 * root.unit, root.topBand * 0.22)
                elide: Text.ElideRight
                width: parent.width
            }
        }

        Grid {
            id: grid

            objectName: "CounterGrid"
            columns: 4
            columnSpacing: 12 * root.unit
            anchors.right: parent.right
            anchors.rightMargin: root.besideBanner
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
        columns: root.buttonRow ? root.commandCount : 1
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

        // Opens and closes the bottom panel; it rides up on the panel while that is shown.
        FeltButton {
            id: bottomBtn
            objectName: "BottomBtn"
            property real progress: 0
            // The arrow says it all; the text stays for screen readers.
            text: root.moreText
            Accessible.name: root.moreText
            contentItem: Item {
            }
            width: root.buttonWidth
            height: root.buttonHeight
            font.pixelSize: root.buttonFont
            // In a row it would sit under the panel; in the column beside it, it stays.
            transform: Translate {
                y: root.buttonRow ? -bottomBtn.progress * (bottomPanel.height + root.margin) : 0
            }
            Text {
                objectName: "Arrow"
                anchors.centerIn: parent
                text: "\u25b2"
                color: FeltPalette.title
                font.pixelSize: Math.min(parent.height, parent.width) * 0.42
            }
        }
    }

    // The bottom panel: the ways to the other screens and to the settings. It slides up over the
    // bottom band when the table starts and goes down again by itself.
    Rectangle {
        id: bottomPanel
        objectName: "BottomPanel"
        property real progress: 0
        visible: progress > 0
        x: 0
        width: root.buttonRow ? root.width : root.width - root.side
        height: Math.max(root.buttonHeight + 2 * root.margin, root.band)
        y: root.height - progress * height
        color: "#06281a"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
        readonly property real panelSlot: (width - 6 * root.margin) / 5
        readonly property real panelButtonWidth: Math.min(260 * root.unit, panelSlot)

        Row {
            anchors.centerIn: parent
            spacing: root.margin
            FeltButton {
                objectName: "GamesButton"
                text: root.gamesText
                width: bottomPanel.panelButtonWidth
                height: root.buttonHeight
                font.pixelSize: root.buttonFont
            }
            FeltButton {
                objectName: "RulesButton"
                text: root.rulesText
                width: bottomPanel.panelButtonWidth
                height: root.buttonHeight
                font.pixelSize: root.buttonFont
            }
            FeltButton {
                objectName: "SettingsButton"
                text: root.settingsText
                width: bottomPanel.panelButtonWidth
                height: root.buttonHeight
                font.pixelSize: root.buttonFont
            }
            FeltButton {
                objectName: "ThemesButton"
                text: root.themesText
                width: bottomPanel.panelButtonWidth
                height: root.buttonHeight
                font.pixelSize: root.buttonFont
            }
            FeltButton {
                objectName: "QuitButton"
                text: root.quitText
                width: bottomPanel.panelButtonWidth
                height: root.buttonHeight
                font.pixelSize: root.buttonFont
            }
        }
    }

    // The settings popup: four switches and the theme picker. A change reloads the table with the
    // game in play once the popup closes.
    Item {
        id: popup
        objectName: "SettingsPopup"
        anchors.fill: parent
        visible: false
        readonly property real rowHeight: Math.max(44, Math.min(64 * root.unit, root.height / 14))
        readonly property real fontSize: Math.max(15, Math.min(26 * root.unit, rowHeight * 0.4))
        readonly property bool twoColumns: !root.portrait
        readonly property real halfWidth: (root.width - 10 * root.margin) / 2
        readonly property real fullWidth: root.width - 8 * root.margin
        readonly property real columnWidth: twoColumns ? Math.min(halfWidth, 560 * root.unit)
                                                       : Math.min(fullWidth, 640 * root.unit)

        // Presses beside the card stay in the popup.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.55)
        }

        Rectangle {
            objectName: "PopupCard"
            anchors.centerIn: parent
            width: body.width + 4 * root.margin
            height: body.height + 4 * root.margin
            radius: 20 * root.unit
            color: Qt.rgba(0.03, 0.2, 0.1, 0.97)
            border.width: 2
            border.color: FeltPalette.faintOutline

            Column {
                id: body
                anchors.centerIn: parent
                spacing: root.margin * 1.5

                Text {
                    text: root.settingsText
                    color: FeltPalette.title
                    font.family: FeltPalette.titleFont
                    font.bold: true
                    font.pixelSize: popup.rowHeight * 0.7
                }
                Grid {
                    columns: popup.twoColumns ? 2 : 1
                    spacing: root.margin * 2
                    Column {
                        spacing: root.margin
                        FeltToggle {
                            objectName: "Toggle_FancyDrag"
                            text: root.fancyDragText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                        FeltToggle {
                            objectName: "Toggle_MessyCards"
                            text: root.messyCardsText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                        FeltToggle {
                            objectName: "Toggle_WinnableOnly"
                            text: root.winnableOnlyText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                        FeltToggle {
                            objectName: "Toggle_LiveMark"
                            text: root.liveMarkText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                        FeltToggle {
                            objectName: "Toggle_Sounds"
                            text: root.soundsText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                        FeltToggle {
                            objectName: "Toggle_Music"
                            text: root.musicText
                            width: popup.columnWidth
                            height: popup.rowHeight
                            font.pixelSize: popup.fontSize
                        }
                    }
                    Column {
                        objectName: "ThemePicker"
                        spacing: root.margin
                        Row {
                            spacing: root.margin
                            FeltButton {
                                objectName: "CardBacksTab"
                                text: root.cardBacksText
                                width: (popup.columnWidth - 2 * root.margin) / 3
                                height: popup.rowHeight
                                font.pixelSize: popup.fontSize
                            }
                            FeltButton {
                                objectName: "CardFrontsTab"
                                text: root.cardFrontsText
                                width: (popup.columnWidth - 2 * root.margin) / 3
                                height: popup.rowHeight
                                font.pixelSize: popup.fontSize
                            }
                            FeltButton {
                                objectName: "BackgroundsTab"
                                text: root.backgroundsText
                                width: (popup.columnWidth - 2 * root.margin) / 3
                                height: popup.rowHeight
                                font.pixelSize: popup.fontSize
                            }
                        }
                        Row {
                            objectName: "TabAreaContent"
                            spacing: root.margin
                            // Four pictures in a row.
                            readonly property real itemWidth: (popup.columnWidth - 3 * root.margin)
                                                              / 4
                            height: Math.min(itemWidth * 1.4, popup.rowHeight * 3)
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.margin
                    Rectangle {
                        width: popup.columnWidth * 0.6
                        height: popup.rowHeight
                        radius: height / 2
                        color: "#e0101a12"
                        border.color: FeltPalette.caption
                        TextInput {
                            id: codeInput
                            objectName: "DealCodeInput"
                            anchors.fill: parent
                            anchors.leftMargin: parent.radius
                            anchors.rightMargin: parent.radius
                            verticalAlignment: TextInput.AlignVCenter
                            color: FeltPalette.title
                            font.pixelSize: popup.fontSize
                            font.capitalization: Font.AllUppercase
                            maximumLength: 20
                            clip: true
                            onTextChanged: root.dealCodeError = ""
                        }
                        Text {
                            anchors.fill: codeInput
                            verticalAlignment: Text.AlignVCenter
                            visible: codeInput.text === ""
                            text: root.dealCodeHint
                            color: FeltPalette.caption
                            font.pixelSize: popup.fontSize
                        }
                    }
                    FeltButton {
                        objectName: "PlayDealButton"
                        text: root.playDealText
                        height: popup.rowHeight
                        font.pixelSize: popup.fontSize
                    }
                }
                Text {
                    objectName: "DealCodeError"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.dealCodeError !== ""
                    text: root.dealCodeError
                    color: FeltPalette.title
                    font.pixelSize: popup.fontSize
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: root.margin * 2
                    FeltButton {
                        objectName: "PopupRulesButton"
                        text: root.rulesText
                        height: popup.rowHeight
                        font.pixelSize: popup.fontSize
                    }
                    FeltButton {
                        objectName: "ClosePopupButton"
                        text: root.closeText
                        height: popup.rowHeight
                        font.pixelSize: popup.fontSize * 1.1
                    }
                }
            }
        }
    }

    // Desktop keys over the touch controls. The scene code connects them.
    Shortcut {
        objectName: "UndoShortcut"
        // StandardKey is missing from the type files the linter of Qt 6.4 reads.
        // qmllint disable unqualified
        sequences: [StandardKey.Undo, "Ctrl+Z"]
        // qmllint enable unqualified
    }
    Shortcut {
        objectName: "RedoShortcut"
        // StandardKey is missing from the type files the linter of Qt 6.4 reads.
        // qmllint disable unqualified
        sequences: [StandardKey.Redo, "Ctrl+Shift+Z", "Ctrl+Y"]
        // qmllint enable unqualified
    }
    Shortcut {
        objectName: "NewGameShortcut"
        sequences: ["Ctrl+N"]
    }
    Shortcut {
        objectName: "RulesShortcut"
        // StandardKey is missing from the type files the linter of Qt 6.4 reads.
        // qmllint disable unqualified
        sequences: [StandardKey.HelpContents, "F1"]
        // qmllint enable unqualified
    }
    Shortcut {
        objectName: "BackShortcut"
        sequences: ["Esc", "Back"]
    }

    // What the keyboard focus is on (the table writes it), for a screen reader.
    property string focusText: ""
    Item {
        objectName: "KeyboardFocusText"
        width: 1
        height: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: root.focusText
    }

    Timer {
        id: spinnerDelay

        interval: 400
        running: root.findingDeal
    }

    Column {
        objectName: "DealSpinner"
        visible: root.findingDeal && !spinnerDelay.running
        anchors.centerIn: parent
        spacing: 12 * root.unit

        Item {
            width: 72 * root.unit
            height: width
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: 8

                // The linter of Qt 6.4 misses the ids of the file inside a delegate, where they
                // are seen.
                // qmllint disable unqualified
                Rectangle {
                    required property int index
                    readonly property real angle: index * Math.PI / 4

                    width: 12 * root.unit
                    height: width
                    radius: width / 2
                    color: FeltPalette.title
                    opacity: 0.25 + 0.75 * index / 7
                    x: (parent.width - width) / 2 + Math.cos(angle) * parent.width * 0.4
                    y: (parent.height - height) / 2 + Math.sin(angle) * parent.height * 0.4
                }
                // qmllint enable unqualified
            }

            RotationAnimation on rotation {
                running: root.findingDeal
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 1200
            }
        }

        Text {
            text: root.findingDealText
            anchors.horizontalCenter: parent.horizontalCenter
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.tableTitleShadow
            font.family: FeltPalette.textFont
            font.pixelSize: 28 * root.unit
        }
    }

    FeltButton {
        objectName: "FinishButton"
        // Declared after the popup, so it would stand over it.
        visible: root.canFinish && !popup.visible
        text: root.finishText
        width: Math.max(root.buttonWidth, 160 * root.unit)
        height: root.buttonHeight
        font.pixelSize: root.buttonFont
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.buttonRow ? root.rowTop - height - 2 * root.margin
                          : root.height - root.band - height
    }
}
