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
    property string quitText: "Quit"
    // Set by the scene code when the preferences cannot be saved; empty hides it.
    property string notice: ""
    property string moreGamesText: "More games"
    property string rateText: "Rate"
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
        y: root.height * 0.05
        spacing: 4 * root.unit

        Text {
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            font.pixelSize: (root.portrait ? 120 : 136) * root.unit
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

        FeltButton {
            objectName: "OptionsButton"
            text: root.optionsText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }

        // Shown by the scene code only when a promotion list and a store link are set up.
        FeltButton {
            objectName: "MoreGamesButton"
            visible: false
            text: root.moreGamesText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }

        FeltButton {
            objectName: "RateButton"
            visible: false
            text: root.rateText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }

        FeltButton {
            objectName: "QuitButton"
            text: root.quitText
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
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
