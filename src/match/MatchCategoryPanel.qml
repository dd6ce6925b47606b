import QtQuick
import Dana

// The categories the side on turn chooses from, its countdown and its title.
Rectangle {
    id: root

    property var panel
    property bool myTurn: false

    radius: Theme.radius
    color: Theme.surface
    border.color: myTurn ? Theme.primary : Theme.backgroundDeep
    border.width: myTurn ? 2 : 1
    visible: opacity > 0
    opacity: panel && panel.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 220 } }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        PersianTextLabel {
            id: title
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            persianText: root.panel ? root.panel.title : ""
            color: Theme.text
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        MatchTimerBar {
            id: timerBar
            width: parent.width
            timer: root.panel ? root.panel.timer : null
        }
        Grid {
            id: grid
            width: parent.width
            columns: 2
            spacing: 10
            readonly property int rows: Math.max(1, Math.ceil(repeater.count / 2))
            // The buttons shrink rather than run past the panel when the rows do not fit.
            readonly property real buttonHeight: Math.min(78, (column.height - title.height - timerBar.height
                                                               - 2 * column.spacing - (rows - 1) * spacing) / rows)
            Repeater {
                id: repeater
                model: root.panel ? root.panel.buttons : []
                MatchCategoryButton {
                    button: modelData
                    width: (grid.width - grid.spacing) / 2
                    height: grid.buttonHeight
                }
            }
        }
    }
}
