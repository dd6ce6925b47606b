import QtQuick
import Dana
import Dana.Engine

// The plain layout of a scene whose screens are still to come: its title on a card.
Item {
    id: root

    property string title
    property string note: Strings.revision, Strings.get("UI", "SCENE_PLACEHOLDER_NOTE")

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 1; color: Theme.backgroundDeep }
        }
    }
    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 168
        color: Theme.primary
        radius: 0

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 64
            text: root.title
            color: Theme.textOnPrimary
            font.pixelSize: Theme.fontTitle + 4
            font.weight: Font.Bold
        }
    }
    PopupCard {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 120
        width: parent.width - 2 * Theme.margin

        Text {
            width: parent.width
            text: root.note
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.subtleText
            font.pixelSize: Theme.fontBody
        }
    }
}
