import QtQuick
import Felt.Platform

// The main menu's widgets. The scene code binds the buttons by objectName; the texts are
// presets of the scene.
Item {
    id: root

    property real orthographicSize: 540
    property string title: "Felt"
    property string subtitle: "Patience games"
    property string playText: "Play"
    property string gamesText: "Games"
    property string optionsText: "Options"
    property string statsText: "Statistics"
    property string quitText: "Quit"
    // Set by the scene code when the preferences cannot be saved; empty hides it.
    property string notice: ""
    property string moreGamesText: "More games"
    property string rateText: "Rate"
    // The height of a standard top banner (an advertisement may stand there).
    property real bannerClearance: 50
    readonly property bool portrait: ScreenShape.portrait(width, height)
    readonly property real unit: Math.min(width, height) / 720
    // In landscape the card fan takes the left half (MenuComponent) and the texts the right.
    readonly property real textCentre: portrait ? width * 0.5 : width * 0.73

    objectName: "Canvas"
    anchors.fill: parent

    Column {
        id: heading

        objectName: "Heading"
        x: root.textCentre - width / 2
        // Below a standard banner at the top right, however short the window.
        y: Math.max(root.height * 0.05, root.bannerClearance)
        spacing: 4 * root.unit

        Text {
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            // A short window keeps room for the heading between a top banner and the buttons.
            font.pixelSize: Math.min((root.portrait ? 120 : 136) * root.unit,
                                     (root.height - root.bannerClearance) * 0.2)
            font.bold: true
            font.letterSpacing: 6 * root.unit
        }

        Text {
            objectName: "Subtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.subtitle
            color: FeltPalette.caption
            font.family: FeltPalette.titleFont
            font.italic: true
            font.pixelSize: 34 * root.unit
        }
    }

    Column {
        objectName: "Buttons"
        x: root.textCentre - width / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.height * 0.07
        spacing: 18 * root.unit

        FeltButton {
            objectName: "PlayButton"
            text: root.playText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 76 * root.unit
            font.pixelSize: 34 * root.unit
        }

        FeltButton {
            objectName: "GamesButton"
            text: root.gamesText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }

        // Options and statistics share a row, so the column keeps its height.
        Row {
            objectName: "SettingsRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18 * root.unit

            FeltButton {
                objectName: "OptionsButton"
                text: root.optionsText
                height: 64 * root.unit
                font.pixelSize: 28 * root.unit
            }

            FeltButton {
                objectName: "StatsButton"
                text: root.statsText
                height: 64 * root.unit
                font.pixelSize: 28 * root.unit
            }
        }

        FeltButton {
            objectName: "QuitButton"
            text: root.quitText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }
    }

    // More games and rating, shown by the scene code only when a promotion list and a store link
    // are set up: under the fan of cards in landscape, right below the heading in portrait,
    // so the main column keeps its height.
    Row {
        objectName: "PromotionButtons"
        spacing: 18 * root.unit
        x: (root.portrait ? root.width * 0.5 : root.width * 0.27) - width / 2
        y: root.portrait ? heading.y + heading.height + 12 * root.unit
                         : root.height * 0.93 - height

        FeltButton {
            objectName: "MoreGamesButton"
            visible: false
            text: root.moreGamesText
            height: 56 * root.unit
            font.pixelSize: 24 * root.unit
        }

        FeltButton {
            objectName: "RateButton"
            visible: false
            text: root.rateText
            height: 56 * root.unit
            font.pixelSize: 24 * root.unit
        }
    }

    // Under the fan of cards in landscape, below the buttons in portrait.
    Text {
        objectName: "Notice"
        visible: root.notice !== ""
        text: root.notice
        x: root.portrait ? root.width * 0.05 : root.width * 0.03
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * root.unit
        width: root.portrait ? root.width * 0.9 : root.width * 0.44
        horizontalAlignment: root.portrait ? Text.AlignHCenter : Text.AlignLeft
        wrapMode: Text.WordWrap
        color: FeltPalette.title
        style: Text.Raised
        styleColor: FeltPalette.noticeShadow
        font.pixelSize: 20 * root.unit
    }
}
