import QtQuick
import Dana

// The short notice (OnScreenNotification): fades in, stays a moment, fades out, and plays
// again from the start each time a notice is given.
Item {
    id: root

    implicitHeight: pill.height
    visible: OnScreenNotification.shown
    opacity: 0

    Rectangle {
        id: pill
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, label.implicitWidth + 40)
        height: label.implicitHeight + 22
        radius: height / 2
        color: Theme.cover

        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 40)
            text: OnScreenNotification.text
            color: Theme.textOnPrimary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.fontBody
        }
    }

    SequentialAnimation {
        id: play
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: 180 }
        PauseAnimation { duration: 2000 }
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: 320 }
    }
    Connections {
        target: OnScreenNotification
        function onRestarted() { play.restart() }
    }
}
