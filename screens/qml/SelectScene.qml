import QtQuick
import Felt.Platform

// The game selection screen. Landscape: the filters and the list on the left, the preview on the
// right. Portrait (a square too): the preview table across the top, then the game's line, the
// filters and the list. The scene code finds every named widget; the two scroll views are shown
// and hidden by it.
Item {
    id: root
    objectName: "Canvas"
    anchors.fill: parent

    property real orthographicSize: 540
    property real bannerHeight: 200
    property string cardset: "cardset4"
    property string placeholderSprite: "sprites/placeholder"
    property string listButton: Qt.resolvedUrl("ListButton.qml")

    property string heading: "Games"
    property string backText: "Back"
    property string allText: "All"
    property string favoritesText: "Favourites"
    property string typesText: "Types"
    property string rulesText: "Rules"
    property string playText: "Play"
    property string favoriteText: "Favourite"

    // This screen counts a square as portrait: its list needs the height.
    readonly property bool landscape: ScreenShape.landscape(width, height)
    readonly property real unit: Math.min(width, height) / 720
    readonly property real margin: 12 * unit
    readonly property real rowHeight: Math.max(48, 64 * unit)
    readonly property real fontSize: Math.max(16, 26 * unit)
    // The band the table leaves free above its layout area.
    readonly property real band: height * (bannerHeight / 2) / (2 * orthographicSize)
    readonly property real sideWidth: landscape ? Math.max(300 * unit, width * 0.36) : width
    // The three filters share the list's width; a narrow list shows the favourites as a star.
    readonly property bool narrowFilters: sideWidth < 15 * fontSize + 6 * margin + 120
    // Portrait: the preview table draws its cards in the upper part of the screen.
    readonly property real portraitControlsTop: height * 0.5
    readonly property real portraitFiltersTop: portraitControlsTop + rowHeight * 1.6 + margin * 2
    readonly property real previewWidth: width - sideWidth - 3 * margin

    // ---- Heading: back, the screen's name ---------------------------------------------------
    Row {
        objectName: "Heading"
        x: root.margin
        y: root.landscape ? root.margin : (root.band - root.rowHeight) / 2
        spacing: root.margin
        FeltButton {
            objectName: "BackButton"
            text: root.backText
            height: root.rowHeight
            font.pixelSize: root.fontSize
        }
        Text {
            objectName: "Title"
            visible: root.landscape
            anchors.verticalCenter: parent.verticalCenter
            text: root.heading
            color: FeltPalette.title
            style: Text.Raised
            styleColor: FeltPalette.titleShadow
            font.family: FeltPalette.titleFont
            font.bold: true
            font.pixelSize: 48 * root.unit
        }
    }

    // ---- The previewed game: title, record, favourite, rules, play ----------------------------
    Text {
        objectName: "PreviewTitle"
        x: root.landscape ? root.sideWidth + 2 * root.margin : root.width * 0.3
        width: root.landscape ? root.previewWidth : root.width * 0.7 - root.margin
        y: root.landscape ? root.margin : (root.band - height) / 2
        height: root.rowHeight
        horizontalAlignment: root.landscape ? Text.AlignHCenter : Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: ""
        color: FeltPalette.title
        style: Text.Raised
        styleColor: FeltPalette.tableTitleShadow
        font.family: FeltPalette.titleFont
        font.bold: true
        font.pixelSize: 44 * root.unit
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
        elide: Text.ElideRight
    }

    // Where the preview table draws in landscape; the table hides the area itself, the frame
    // stays.
    Rectangle {
        objectName: "PreviewFrame"
        visible: root.landscape
        x: previewArea.x - root.margin / 2
        y: previewArea.y - root.margin / 2
        width: previewArea.width + root.margin
        height: previewArea.height + root.margin
        radius: 16 * root.unit
        color: Qt.rgba(0, 0, 0, 0.18)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }
    Item {
        id: previewArea
        objectName: "PreviewArea"
        x: root.landscape ? root.sideWidth + 2 * root.margin : 0
        y: root.landscape ? root.margin * 2 + root.rowHeight : root.band
        width: root.landscape ? root.width - root.sideWidth - 3 * root.margin : root.width
        height: root.landscape ? root.height - y - 2 * root.rowHeight - 4 * root.margin
                                : root.portraitControlsTop - root.band
    }

    Column {
        objectName: "GameControls"
        x: root.landscape ? previewArea.x : root.margin
        width: root.landscape ? previewArea.width : root.width - 2 * root.margin
        y: root.landscape ? previewArea.y + previewArea.height + root.margin
                           : root.portraitControlsTop
        spacing: root.margin / 2

        Text {
            objectName: "GameStats"
            width: parent.width
            height: root.rowHeight * 0.6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: ""
            color: FeltPalette.caption
            font.family: FeltPalette.titleFont
            font.italic: true
            font.pixelSize: root.fontSize
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.margin
            FeltToggle {
                objectName: "ToggleFavorite"
                // Too narrow for the word, the star of the favourites filter stands for it.
                text: width < 7 * font.pixelSize ? "\u2605" : root.favoriteText
                Accessible.name: root.favoriteText
                // What Rules and Play leave of the row, so Play never runs off the window.
                width: Math.min(300 * root.unit, parent.parent.width * 0.36,
                                parent.parent.width - rulesButton.width - playButton.width
                                - 2 * parent.spacing)
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltButton {
                id: rulesButton
                objectName: "RulesButton"
                text: root.rulesText
                height: root.rowHeight
                font.pixelSize: root.fontSize
            }
            FeltButton {
                id: playButton
                objectName: "PlayButton"
                text: root.playText
                height: root.rowHeight
                font.pixelSize: root.fontSize * 1.15
            }
        }
    }

    // ---- Filters and the list ----------------------------------------------------------------
    Row {
        id: filters
        objectName: "Filters"
        x: root.margin
        y: root.landscape ? root.margin * 2 + root.rowHeight : root.portraitFiltersTop
        spacing: root.margin
        FeltButton {
            objectName: "FilterAllButton"
            text: root.allText
            height: root.rowHeight
            font.pixelSize: root.fontSize
        }
        FeltButton {
            objectName: "FilterFavoritesButton"
            text: root.narrowFilters ? "\u2605" : root.favoritesText
            height: root.rowHeight
            // The lone star makes a round button, not one narrower than it is high.
            width: Math.max(implicitWidth, height)
            font.pixelSize: root.fontSize
        }
        FeltButton {
            objectName: "TypesButton"
            text: root.typesText
            height: root.rowHeight
            font.pixelSize: root.fontSize
        }
    }

    Flickable {
        objectName: "ScrollView_landscape"
        x: root.margin
        y: filters.y + root.rowHeight + root.margin
        width: root.sideWidth - root.margin
        height: root.height - y - root.margin
        clip: true
        contentWidth: width
        contentHeight: landscapeList.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        Column {
            id: landscapeList
            objectName: "GameList_landscape"
            width: parent.width
            spacing: root.margin / 2
            property real rowHeight: root.rowHeight
        }
    }

    Flickable {
        objectName: "ScrollView_portrait"
        x: root.margin
        y: filters.y + root.rowHeight + root.margin
        width: root.width - 2 * root.margin
        height: root.height - y - root.margin
        clip: true
        contentWidth: width
        contentHeight: portraitList.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        Column {
            id: portraitList
            objectName: "GameList_portrait"
            width: parent.width
            spacing: root.margin / 2
            property real rowHeight: root.rowHeight
        }
    }

    // Desktop keys: Esc (and a phone's back key) goes back; the scene code connects them.
    Shortcut {
        objectName: "BackShortcut"
        sequences: ["Esc", "Back"]
    }
    Shortcut {
        objectName: "RulesShortcut"
        // StandardKey is missing from the type files the linter of Qt 6.4 reads.
        // qmllint disable unqualified
        sequences: [StandardKey.HelpContents, "F1"]
        // qmllint enable unqualified
    }
    Shortcut {
        objectName: "PlayShortcut"
        sequences: ["Return", "Enter"]
    }
}
