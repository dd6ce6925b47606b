import QtQuick
import Dana
import Dana.Engine

// One running match in the live-games list: when it started and how many watch on top, the
// players' avatars and names in seat order, and the watch button. The row sets its own height
// for its number of players; the width follows the list.
MenuLiveGameItem {
    id: row

    width: parent ? parent.width : 340
    height: 300
    requestWatchButton: watchButton

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        radius: Theme.smallRadius + 4
        color: Theme.shadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        anchors.bottomMargin: 3
        radius: Theme.smallRadius + 4
        color: Theme.surfaceSoft
        border.color: Qt.rgba(0.18, 0.42, 0.41, 0.18)
        border.width: 1
    }

    // Start time on the right, viewers on the left.
    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        height: 30

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            LayoutMirroring.enabled: false

            PersianTextLabel {
                anchors.verticalCenter: parent.verticalCenter
                richText: false
                persianText: row.startDate
                color: Theme.subtleText
                font.pixelSize: Theme.fontSmall
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: Theme.danger
            }
        }
        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            LayoutMirroring.enabled: false

            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                icon: "live"
                color: Theme.primary
            }
            // Only digits, still shaped and laid out as Persian.
            PersianTextLabel {
                anchors.verticalCenter: parent.verticalCenter
                richText: false
                forcePersianNumbers: true
                persianText: row.viewerCount
                color: Theme.primary
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
            }
        }
    }

    Item {
        id: playersArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: watchButton.top
        anchors.margins: 8

        // The first slot sits on the left and the row moves the highest seat there, so each
        // line of the grid reads in seat order from the right. The count the row gives is the
        // column count; 0 (four or eight players) means four columns.
        Grid {
            id: gridLayoutGroup
            anchors.centerIn: parent
            columns: row.constraintCount > 0 ? row.constraintCount : 4
            columnSpacing: 6
            rowSpacing: 10
            layoutDirection: Qt.LeftToRight
            LayoutMirroring.enabled: false

            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
            MenuLivePlayerSlotView {}
        }
    }

    DanaButton {
        id: watchButton
        objectName: "watchButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        height: 44
        enabled: row.hasModel
        text: Strings.revision, Strings.get("LiveGames_UI", "WATCH")
    }
}
