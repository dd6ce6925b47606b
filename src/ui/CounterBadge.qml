import QtQuick
import Dana

// A round badge with a count in Persian digits; hidden for zero.
CounterIndicator {
    id: badge

    width: Math.max(22, label.implicitWidth + 12)
    height: 22

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.danger
        border.color: Theme.surface
        border.width: 2

        Text {
            id: label
            anchors.centerIn: parent
            text: badge.countText
            color: Theme.textOnPrimary
            font.pixelSize: 12
            font.weight: Font.Bold
        }
    }
}
