import QtQuick
import Dana
import Dana.Engine

// The boot scene: the game's name, the loading text (after a short delay) and the version.
Item {
    id: scene

    GameSocketDisconnector {}

    Init {
        id: init
        checkforUpdate: updateChecker
    }
    CheckForUpdate {
        id: updateChecker
    }
    GooglePlayServicesChecker {
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 1; color: Theme.backgroundDeep }
        }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -40
        spacing: 18

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128
            height: 128
            radius: 40
            color: Theme.primary

            Rectangle {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 18
                width: 18
                height: 18
                radius: 9
                color: Theme.accent
            }
            Text {
                anchors.centerIn: parent
                text: Strings.revision, Strings.get("UI", "APP_NAME")
                color: Theme.textOnPrimary
                font.pixelSize: Theme.fontHero
                font.weight: Font.Bold
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Strings.revision, Strings.get("UI", "APP_TAGLINE")
            color: Theme.subtleText
            font.pixelSize: Theme.fontTitle - 4
        }
    }

    Text {
        id: loadingText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: versionText.top
        anchors.bottomMargin: 18
        visible: init.loadingTextVisible
        text: Strings.revision, Strings.get("UI", "LOADING_TEXT")
        color: Theme.primary
        font.pixelSize: Theme.fontBody
    }

    Text {
        id: versionText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        text: init.versionText
        color: Theme.subtleText
        font.pixelSize: Theme.fontSmall
    }
}
