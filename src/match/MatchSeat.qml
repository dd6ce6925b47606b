import QtQuick
import Dana

// One player's entry on a seat: team ring, avatar, name, turn look, marks and reactions.
Item {
    id: root

    property var item
    property real avatarSize: 58
    readonly property color teamColor: item ? MatchArt.teamColor(item.teamColor) : Theme.subtleText

    width: avatarSize + 30
    height: avatarSize + 44
    opacity: item && item.shown ? 1 : 0
    scale: item ? item.targetScale : 1
    Behavior on scale {
        NumberAnimation {
            duration: root.item ? root.item.scaleDuration * 1000 : 0
            easing.type: Easing.OutCubic
        }
    }

    // The soft glow of the side on turn.
    Rectangle {
        anchors.centerIn: ring
        width: ring.width + 22
        height: width
        radius: width / 2
        color: root.teamColor
        opacity: root.item && root.item.glow ? 0.32 : 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
    }

    Item {
        id: ring
        width: root.avatarSize
        height: root.avatarSize
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        scale: root.item && root.item.infoShown ? 1 : 0
        // Not drawn while nearly shrunk away: the software renderer (headless) crashes drawing
        // pictures at a scale close to zero.
        visible: scale > 0.05
        Behavior on scale { NumberAnimation { duration: 800; easing.type: Easing.OutBack } }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.surface
            border.color: root.teamColor
            border.width: root.item && root.item.lit ? 5 : 4
        }
        AvatarView {
            anchors.fill: parent
            anchors.margins: 5
            avatarId: root.item ? root.item.avatarId : ""
            opacity: root.item && root.item.leftGame ? 0.35 : 1
        }
        // The turn indicator: lit in the team colour while the side is on turn.
        Rectangle {
            width: 16
            height: 16
            radius: 8
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: -2
            color: root.item && root.item.glow ? root.teamColor : Theme.surface
            border.color: root.teamColor
            border.width: 3
        }
        Image {
            visible: root.item ? root.item.leftGame : false
            anchors.centerIn: parent
            width: parent.width * 0.46
            height: width
            source: MatchArt.image("left-game")
            sourceSize: Qt.size(64, 64)
        }
        Image {
            visible: root.item ? root.item.noConnection && !root.item.leftGame : false
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: -4
            anchors.topMargin: -4
            width: 20
            height: 20
            source: MatchArt.image("no-connection")
            sourceSize: Qt.size(40, 40)
        }
        Image {
            visible: root.item ? root.item.isMute : false
            anchors.right: parent.right
            anchors.top: parent.top
            width: 18
            height: 18
            source: MatchArt.image("speaker-muted")
            sourceSize: Qt.size(36, 36)
        }
        // The gift button (sending gifts comes with the gifting screen).
        Rectangle {
            visible: (root.item ? root.item.giftShown && !root.item.isLocal : false) && scale > 0.05
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: -6
            width: Math.round(root.avatarSize * 0.38)
            height: width
            radius: width / 2
            color: Theme.surface
            border.color: Theme.backgroundDeep
            scale: root.item && root.item.infoShown ? 1 : 0
            Behavior on scale { NumberAnimation { duration: 800; easing.type: Easing.OutBack } }
            Image {
                anchors.centerIn: parent
                width: parent.width * 0.68
                height: width
                source: MatchArt.image("gift")
                sourceSize: Qt.size(32, 32)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.item.PressGift()
            }
        }
        // Like or dislike of this player, popping up on the side of its seat.
        Image {
            id: reaction
            property int serial: root.item ? root.item.reactionSerial : 0
            visible: root.item ? (root.item.likeShown || root.item.dislikeShown) : false
            source: MatchArt.image(root.item && root.item.dislikeShown ? "dislike" : "like")
            sourceSize: Qt.size(48, 48)
            width: 24
            height: 24
            x: root.item && root.item.reactionsOnLeft ? -width + 4 : parent.width - 4
            y: -6
            transform: Scale {
                origin.x: reaction.width / 2
                xScale: root.item && root.item.reactionsOnLeft ? -1 : 1
            }
            onSerialChanged: pop.restart()
            NumberAnimation on scale {
                id: pop
                running: false
                from: 0.2
                to: 1
                duration: 450
                easing.type: Easing.OutBack
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.item ? !root.item.isLocal : false
            onClicked: root.item.OpenUserOptions()
        }
    }

    PersianTextLabel {
        anchors.top: ring.bottom
        anchors.topMargin: 5
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width + 8
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        persianText: root.item ? root.item.displayName : ""
        color: root.item && root.item.isLocal ? Theme.primary : Theme.text
        font.pixelSize: 12
        font.weight: root.item && root.item.isLocal ? Font.Bold : Font.DemiBold
        opacity: root.item && root.item.infoShown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
    }
}
