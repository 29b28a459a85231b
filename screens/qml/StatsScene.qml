pragma ComponentBehavior: Bound
import QtQuick

// Every game played with the player's record of it, a reset of one game or of all, each after
// a confirmation, and the way back. The scene code fills `rows` and carries out a confirmed
// reset of `resetGame` (none: every game).
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property string titleText: "Statistics"
    property string backText: "Back"
    property string resetText: "Reset"
    property string resetAllText: "Reset all"
    property string confirmOneText: "Reset the statistics of %1?"
    property string confirmAllText: "Reset the statistics of every game?"
    property string yesText: "Reset"
    property string noText: "Keep"
    property string emptyText: "No game played yet."
    property string headerText: "Played · Won · Streak · Best streak · Best time · Fewest moves"
    property var rows: []
    property string resetGame: ""
    property bool confirming: false
    signal resetConfirmed

    readonly property real unit: Math.min(width, height) / 720
    readonly property real margin: 16 * unit
    readonly property real rowHeight: Math.max(48, 64 * unit)
    readonly property real fontSize: Math.max(14, 24 * unit)

    function clock(total: int): string {
        if (total <= 0)
            return "\u2013";
        const s = total % 60;
        return Math.floor(total / 60) + ":" + (s < 10 ? "0" : "") + s;
    }
    function ask(game: string) {
        root.resetGame = game;
        root.confirming = true;
    }

    FeltButton {
        objectName: "BackButton"
        x: root.margin
        y: root.margin
        text: root.backText
        height: root.rowHeight
        font.pixelSize: root.fontSize
    }
    Text {
        objectName: "StatsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.margin
        height: root.rowHeight
        verticalAlignment: Text.AlignVCenter
        text: root.titleText
        color: FeltPalette.title
        style: Text.Raised
        styleColor: FeltPalette.titleShadow
        font.family: FeltPalette.titleFont
        font.bold: true
        font.pixelSize: root.fontSize * 1.6
    }
    FeltButton {
        objectName: "ResetAllButton"
        anchors.right: parent.right
        anchors.rightMargin: root.margin
        y: root.margin
        visible: root.rows.length > 0
        text: root.resetAllText
        height: root.rowHeight
        // As wide as its words, not the default width that ran over the title on a small window.
        width: implicitContentWidth + height
        font.pixelSize: root.fontSize
        onClicked: root.ask("")
    }
    Text {
        objectName: "StatsHeader"
        x: root.margin
        y: 2 * root.margin + root.rowHeight
        width: root.width - 2 * root.margin
        visible: root.rows.length > 0
        text: root.headerText
        color: FeltPalette.caption
        elide: Text.ElideRight
        font.pixelSize: root.fontSize * 0.8
    }
    Text {
        objectName: "StatsEmpty"
        anchors.centerIn: parent
        visible: root.rows.length === 0
        text: root.emptyText
        color: FeltPalette.caption
        font.pixelSize: root.fontSize
    }

    ListView {
        objectName: "StatsList"
        x: root.margin
        y: 3 * root.margin + root.rowHeight + root.fontSize
        width: root.width - 2 * root.margin
        height: root.height - y - root.margin
        clip: true
        spacing: root.margin / 2
        model: root.rows
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: ListView.view.width
            height: root.rowHeight
            Text {
                objectName: "StatsRowTitle" + row.index
                x: 0
                width: parent.width * 0.32
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.title
                color: FeltPalette.title
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: root.fontSize
            }
            Text {
                objectName: "StatsRowFigures" + row.index
                x: parent.width * 0.34
                width: parent.width * 0.46
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.played + " · " + row.modelData.won + " · "
                      + row.modelData.streak + " · " + row.modelData.bestStreak + " · "
                      + root.clock(row.modelData.bestSeconds) + " · "
                      + (row.modelData.fewestMoves > 0 ? row.modelData.fewestMoves : "\u2013")
                color: FeltPalette.value
                elide: Text.ElideRight
                font.pixelSize: root.fontSize
            }
            FeltButton {
                objectName: "ResetButton" + row.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.18
                height: root.rowHeight * 0.85
                text: root.resetText
                font.pixelSize: root.fontSize * 0.85
                onClicked: root.ask(row.modelData.game)
            }
        }
    }

    // The confirmation, over everything else.
    Rectangle {
        objectName: "Confirmation"
        anchors.fill: parent
        visible: root.confirming
        color: "#a0000000"
        MouseArea {
            anchors.fill: parent
        }
        Column {
            anchors.centerIn: parent
            spacing: root.margin
            Text {
                objectName: "ConfirmationText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(root.width - 4 * root.margin, implicitWidth)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: root.resetGame === "" ? root.confirmAllText
                                            : root.confirmOneText.arg(root.titleOf(root.resetGame))
                color: FeltPalette.title
                font.pixelSize: root.fontSize
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.margin
                FeltButton {
                    objectName: "ConfirmResetButton"
                    text: root.yesText
                    height: root.rowHeight
                    font.pixelSize: root.fontSize
                    onClicked: {
                        root.confirming = false;
                        root.resetConfirmed();
                    }
                }
                FeltButton {
                    objectName: "CancelResetButton"
                    text: root.noText
                    height: root.rowHeight
                    font.pixelSize: root.fontSize
                    onClicked: root.confirming = false
                }
            }
        }
    }

    function titleOf(game: string): string {
        for (let i = 0; i < root.rows.length; ++i)
            if (root.rows[i].game === game)
                return root.rows[i].title;
        return game;
    }
}
