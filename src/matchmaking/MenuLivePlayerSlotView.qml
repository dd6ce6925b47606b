import QtQuick
import Dana

// One player of a live-games row: the avatar over the name.
MenuLivePlayerSlot {
    id: slot

    width: 78
    height: 96
    visible: false

    AvatarView {
        id: avatar
        anchors.horizontalCenter: parent.horizontalCenter
        width: 60
        height: 60
        avatarId: slot.avatarId
        ringColor: Theme.primarySoft
    }
    PersianTextLabel {
        anchors.top: avatar.bottom
        anchors.topMargin: 6
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        richText: false
        persianText: slot.displayName
        color: Theme.text
        font.pixelSize: Theme.fontSmall
        font.weight: Font.DemiBold
    }
}
