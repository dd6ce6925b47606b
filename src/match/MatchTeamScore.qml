import QtQuick
import Dana

// One team's score chip in the team colour; its edge lights while the team is on turn.
Rectangle {
    id: root

    property var entry
    readonly property color teamColor: entry ? MatchArt.teamColor(entry.teamColor) : Theme.subtleText

    width: 58
    height: 40
    radius: 12
    color: entry ? MatchArt.teamTint(entry.teamColor) : Theme.surface
    border.color: teamColor
    border.width: entry && entry.isTurn ? 3 : 1

    Column {
        anchors.centerIn: parent
        spacing: -2
        PersianTextLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            persianText: root.entry ? root.entry.scoreText : ""
            color: root.teamColor
            font.pixelSize: 17
            font.weight: Font.Black
        }
        PersianTextLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            persianText: root.entry ? root.entry.title : ""
            color: Theme.subtleText
            font.pixelSize: 9
            font.weight: Font.DemiBold
        }
    }
}
