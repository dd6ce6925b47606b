import QtQuick
import Dana
import Dana.Engine

// The home panel, in the middle of the menu: the player's profile preview on top, the news,
// live-games and settings buttons, the game's name, and the play buttons above the road.
//
// `profileSlot` holds the profile preview, `playSlot` the play buttons.
MenuPanel {
    id: panel

    readonly property alias profileSlot: profileSlot
    readonly property alias playSlot: playSlot
    readonly property alias newsButton: newsButton
    readonly property alias settingsButton: settingsButton
    readonly property alias liveGamesButton: liveGamesButton
    readonly property alias liveGames: liveGames

    Item {
        id: profileSlot
        x: Theme.spacing
        y: Theme.spacing
        width: parent.width - 2 * Theme.spacing
        height: profile.implicitHeight

        ProfilePreview {
            id: profile
            anchors.fill: parent
            avatarDelegate: Component { AvatarView { avatarId: profile.avatarId } }
        }
    }

    MenuRoundButton {
        id: settingsButton
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.top: profileSlot.bottom
        anchors.topMargin: 12
        picture: "settings"
        caption: Strings.revision, Strings.get("Menu_UI", "SETTINGS")
        onClicked: InfoManager.OpenPopup(Strings.get("Menu_UI", "SETTINGS_COMING"))
    }
    MenuRoundButton {
        id: newsButton
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing
        anchors.top: profileSlot.bottom
        anchors.topMargin: 12
        picture: "news"
        caption: Strings.revision, Strings.get("Menu_UI", "NEWS")
        onClicked: InfoManager.OpenPopup(Strings.get("Menu_UI", "NEWS_COMING"))
    }
    // The matches being played now; the controller plays the press sound itself.
    MenuRoundButton {
        id: liveGamesButton
        objectName: "liveGamesButton"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.top: settingsButton.bottom
        anchors.topMargin: 8
        picture: "live"
        caption: Strings.revision, Strings.get("LiveGames_UI", "BUTTON")
        clickSound: false
        enabled: !liveGames.busy
    }
    MenuLiveMatchController {
        id: liveGames
        getLiveGamesButton: liveGamesButton
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: settingsButton.top
        anchors.topMargin: 30
        spacing: -20

        OutlinedText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 104
            persianText: Strings.revision, Strings.get("UI", "APP_NAME")
            fontSize: 70
            fontStyle: OutlinedText.Bold
            vertexColor: "white"
            outlineColor: Theme.primary
            outlineMargin: Qt.point(3, 4)
            textHorizontalAlignment: OutlinedText.Center
        }
        OutlinedText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 40
            persianText: Strings.revision, Strings.get("UI", "APP_TAGLINE")
            fontSize: 21
            vertexColor: Theme.primary
            outlineColor: "white"
            outlineMargin: Qt.point(1, 2)
            textHorizontalAlignment: OutlinedText.Center
        }
    }

    Item {
        id: playSlot
        x: 2 * Theme.spacing
        width: parent.width - 4 * Theme.spacing
        height: 132
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 150

        StartSoloButton {
            anchors.centerIn: parent
        }
    }
}
