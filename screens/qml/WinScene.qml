pragma ComponentBehavior: Bound
import QtQuick

// Shown after a game is won: a word of praise, the game with its moves and time, the player's
// record of the game and the way on.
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
    property string resultText: "%1 moves in %2"
    property string playedCaption: "Played"
    property string wonCaption: "Won"
    property string streakCaption: "Streak"
    property string bestStreakCaption: "Best streak"
    property string bestTimeCaption: "Best time"
    property string fewestMovesCaption: "Fewest moves"
    property string gameTitle: ""
    property string dealCode: ""
    property string dealCaption: "Deal"
    property int moves: 0
    property int seconds: 0
    property int gamesPlayed: 0
    property int gamesWon: 0
    property int streak: 0
    property int bestStreak: 0
    property int bestSeconds: 0
    property int fewestMoves: 0
    readonly property real unit: Math.min(width, height) / 720

    // 75 seconds read 1:15; none yet reads as a dash.
    function clock(total) {
        if (total <= 0)
            return "\u2013"
        const s = total % 60
        return Math.floor(total / 60) + ":" + (s < 10 ? "0" : "") + s
    }

    Column {
        anchors.centerIn: parent
        spacing: 20 * root.unit
        // A short window shrinks the whole column rather than cut off its last button.
        scale: Math.min(1, root.height * 0.96 / Math.max(1, implicitHeight))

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
            objectName: "GameName"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.gameTitle !== ""
            text: root.gameTitle
            color: FeltPalette.title
            font.family: FeltPalette.titleFont
            font.bold: true
            font.pixelSize: 44 * root.unit
        }
        Text {
            objectName: "DealCode"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dealCode !== ""
            text: root.dealCaption + " " + root.dealCode
            color: FeltPalette.caption
            font.family: FeltPalette.textFont
            font.pixelSize: 28 * root.unit
        }
        Text {
            objectName: "Result"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.moves > 0
            text: root.resultText.arg(root.moves).arg(root.clock(root.seconds))
            color: FeltPalette.caption
            font.family: FeltPalette.titleFont
            font.italic: true
            font.pixelSize: 34 * root.unit
        }
        Grid {
            objectName: "Record"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.gamesPlayed > 0
            columns: 3
            columnSpacing: 36 * root.unit
            rowSpacing: 12 * root.unit
            horizontalItemAlignment: Grid.AlignHCenter

            Repeater {
                model: [
                    [root.playedCaption, String(root.gamesPlayed), "Played"],
                    [root.wonCaption, String(root.gamesWon), "Won"],
                    [root.streakCaption, String(root.streak), "Streak"],
                    [root.bestStreakCaption, String(root.bestStreak), "BestStreak"],
                    [root.bestTimeCaption, root.clock(root.bestSeconds), "BestTime"],
                    [root.fewestMovesCaption,
                     root.fewestMoves > 0 ? String(root.fewestMoves) : "\u2013", "FewestMoves"]
                ]
                Column {
                    id: figure
                    required property var modelData
                    spacing: 2 * root.unit
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: figure.modelData[1]
                        objectName: "Record" + figure.modelData[2]
                        color: FeltPalette.title
                        font.bold: true
                        font.pixelSize: 40 * root.unit
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: figure.modelData[0]
                        color: FeltPalette.caption
                        font.pixelSize: 22 * root.unit
                    }
                }
            }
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
