import QtQuick

// Shown after a game is won: a word of praise, the game's record and the way on.
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property string title: "You won!"
    property string recordText: "Played %1, won %2"
    property string playAgainText: "Play again"
    property string gamesText: "Choose a game"
    property string menuText: "Menu"
    property int gamesPlayed: 0
    property int gamesWon: 0
    readonly property real unit: Math.min(width, height) / 720

    Column {
        anchors.centerIn: parent
        spacing: 28 * root.unit

        Text {
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            font.pixelSize: 96 * root.unit
            font.bold: true
        }
        Text {
            objectName: "Record"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.gamesPlayed > 0
            text: root.recordText.arg(root.gamesPlayed).arg(root.gamesWon)
            color: FeltPalette.caption
            font.family: FeltPalette.titleFont
            font.italic: true
            font.pixelSize: 34 * root.unit
        }
        Item {
            width: 1
            height: 12 * root.unit
        }
        FeltButton {
            objectName: "PlayAgainButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.playAgainText
            height: 76 * root.unit
            font.pixelSize: 34 * root.unit
        }
        FeltButton {
            objectName: "GamesButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.gamesText
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }
        FeltButton {
            objectName: "MenuButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.menuText
            height: 64 * root.unit
            font.pixelSize: 28 * root.unit
        }
    }
}
