import QtQuick
import Dana
import Dana.Engine

// The searching screen: the title, the count of players (or teams) searching, a circle of
// avatars turning while the server looks for opponents, and the cancel button.
Item {
    id: scene

    readonly property alias controller: controller
    readonly property alias view: view

    MatchmakeView {
        id: view
        controller: controller
    }
    MatchmakeController {
        id: controller
        view: view
    }
    GameSocketDisconnector {}

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.primary }
            GradientStop { position: 0.55; color: "#24504D" }
            GradientStop { position: 1; color: Theme.cover }
        }
    }

    PersianTextLabel {
        id: title
        anchors.top: parent.top
        anchors.topMargin: 86
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        persianText: view.titleText
        richText: false
        color: Theme.textOnPrimary
        font.pixelSize: Theme.fontTitle + 4
        font.weight: Font.Bold
    }
    PersianTextLabel {
        id: count
        anchors.top: title.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        persianText: view.playersCountText
        richText: false
        color: "#CFE6E2"
        font.pixelSize: Theme.fontBody
    }

    // The searching circle: the player in the middle, avatars going round.
    Item {
        id: ring
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 10
        width: 260
        height: 260

        Repeater {
            model: 3
            Rectangle {
                anchors.centerIn: parent
                width: 120 + index * 70
                height: width
                radius: width / 2
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.18 - index * 0.04)
                border.width: 2
            }
        }
        Rectangle {
            id: pulse
            anchors.centerIn: parent
            width: 120
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Theme.accent
            border.width: 3
            opacity: 0
            SequentialAnimation on width {
                loops: Animation.Infinite
                running: !App.headless
                NumberAnimation { from: 116; to: 260; duration: 1600; easing.type: Easing.OutQuad }
            }
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                running: !App.headless
                NumberAnimation { from: 0.9; to: 0; duration: 1600 }
            }
        }
        Item {
            id: orbit
            anchors.fill: parent
            RotationAnimation on rotation {
                loops: Animation.Infinite
                running: !controller.starting && !App.headless
                from: 0
                to: 360
                duration: 9000
            }
            Repeater {
                model: ["4", "9", "13", "19", "22", "16"]
                AvatarView {
                    width: 52
                    height: 52
                    avatarId: modelData
                    ringColor: "#E8F1EF"
                    x: orbit.width / 2 + 110 * Math.cos(index * Math.PI / 3) - width / 2
                    y: orbit.height / 2 + 110 * Math.sin(index * Math.PI / 3) - height / 2
                    rotation: -orbit.rotation
                    opacity: 0.92
                }
            }
        }
        AvatarView {
            anchors.centerIn: parent
            width: 96
            height: 96
            avatarId: DataHolder.avatarId
            ringColor: Theme.accent
            ringWidth: 4
        }
    }

    PersianTextLabel {
        anchors.bottom: cancel.top
        anchors.bottomMargin: 26
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 3 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        persianText: Strings.revision, Strings.get("Matchmake_UI", "SEARCH_TIP")
        richText: false
        color: "#A9C9C4"
        font.pixelSize: Theme.fontSmall + 1
    }

    DanaButton {
        id: cancel
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 56
        anchors.horizontalCenter: parent.horizontalCenter
        enabled: view.cancelInteractable
        text: Strings.revision, Strings.get("Matchmake_UI", "CANCEL_SEARCH")
        onClicked: view.cancel()
    }
}
