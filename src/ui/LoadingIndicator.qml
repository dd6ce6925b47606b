import QtQuick
import Dana

// The shared loading spinner (LoadingUI): a ring of dots turning while it is shown.
Item {
    id: root

    width: 64
    height: 64
    visible: LoadingUI.loading

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surface
        opacity: 0.92
    }
    Item {
        id: ring
        anchors.fill: parent
        anchors.margins: 14

        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: 6
                height: 6
                radius: 3
                color: Theme.primary
                opacity: 0.2 + 0.8 * index / 7
                x: ring.width / 2 - 3 + (ring.width / 2 - 3) * Math.cos(index * Math.PI / 4)
                y: ring.height / 2 - 3 + (ring.height / 2 - 3) * Math.sin(index * Math.PI / 4)
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
