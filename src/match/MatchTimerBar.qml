import QtQuick
import Dana

// A countdown bar with the seconds left, in Persian digits.
Item {
    id: root

    property var timer
    property color barColor: Theme.primary
    readonly property real fraction: timer ? timer.fraction : 0

    implicitHeight: 18

    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: seconds.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 10
        radius: 5
        color: Theme.backgroundDeep

        // Mirrored with the layout: the bar runs down toward the end of the line.
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width * root.fraction
            radius: 5
            color: root.fraction < 0.25 ? Theme.danger : root.barColor
        }
    }
    PersianTextLabel {
        id: seconds
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        horizontalAlignment: Text.AlignHCenter
        persianText: root.timer ? String(root.timer.secondsLeft) : ""
        forcePersianNumbers: true
        color: root.fraction < 0.25 ? Theme.danger : Theme.text
        font.pixelSize: 15
        font.weight: Font.Bold
    }
}
