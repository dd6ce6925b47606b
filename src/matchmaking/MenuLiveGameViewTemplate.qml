import QtQuick
import Dana
import Dana.Engine

// The list of matches being played now, on a card over the menu: one row per match in a
// scrolling column, or the notice that none is live. A tap outside the card or on the close
// button closes it.
MenuLiveGameView {
    id: popup

    function t(key) { return Strings.revision, Strings.get("LiveGames_UI", key) }

    anchors.fill: parent
    itemTemplate: Component { MenuLiveGameItemTemplate {} }
    liveGameItemHolder: rows
    noLiveObj: notice
    closeBtns: [
        PopupCloseButton { btn: outside; hideOnDisable: true },
        PopupCloseButton { btn: closeButton }
    ]

    PopupBackdrop {
        anchors.fill: parent
    }
    OutsideTapArea {
        id: outside
        anchors.fill: parent
    }
    PopupCard {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, 380)
        height: Math.min(parent.height - 2 * Theme.margin - 40, 680)
        padding: 12

        Item {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 44

            PersianTextLabel {
                anchors.centerIn: parent
                richText: false
                persianText: popup.t("TITLE")
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            DanaButton {
                id: closeButton
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 40
                width: 40
                height: 40
                leftPadding: 0
                rightPadding: 0
                secondary: true
                text: "\u2715"
            }
        }

        Flickable {
            id: list
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: width
            contentHeight: rows.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: list.width
                spacing: 12
            }
        }

        MenuEmptyState {
            id: notice
            anchors.fill: list
            visible: false
            icon: "live"
            titleSize: Theme.fontBody + 2
            title: popup.t("NO_LIVE_GAMES")
            text: popup.t("NO_LIVE_GAMES_NOTE")
        }
    }
}
