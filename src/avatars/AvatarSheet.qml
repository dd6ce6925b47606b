import QtQuick
import Dana

// Every avatar of the catalogue and every category icon on one page (a look at the art).
Rectangle {
    id: root

    width: 405
    height: 720
    color: Theme.background

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        Grid {
            id: avatars
            columns: 5
            spacing: 8
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: AvatarsSO.avatarIds
                Column {
                    spacing: 2
                    AvatarView {
                        width: 64
                        height: 64
                        avatarId: modelData
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData
                        color: Theme.subtleText
                        font.pixelSize: 10
                    }
                }
            }
        }
        Grid {
            columns: 5
            spacing: 8
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: icons.iconIds
                Column {
                    spacing: 2
                    CategoryIcon {
                        width: 64
                        height: 64
                        categoryId: Number(modelData)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData
                        color: Theme.subtleText
                        font.pixelSize: 10
                    }
                }
            }
        }
    }
    IconsSO {
        id: icons
    }
}
