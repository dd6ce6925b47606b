import QtQuick
import Dana

// One to three difficulty marks.
Row {
    id: root

    property var indicator
    property color activeColor: Theme.accent

    spacing: 3
    Repeater {
        model: 3
        Rectangle {
            width: 8
            height: 8
            radius: 4
            visible: root.indicator ? index < root.indicator.marks : false
            color: root.indicator && root.indicator.active ? root.activeColor : "#B9C3C6"
        }
    }
}
