import QtQuick
import Dana

// The menu's bottom bar: one button per main panel, each as wide as its share of the bar's
// flexible widths, with the teal highlight under the selected one following the panels' scroll
// position (the highlight's `value`, 0 to 1).
Item {
    id: bar

    property MenuPanelsUI panels
    // The picture of each button (assets/images/menu), in the buttons' order.
    property var icons: []
    readonly property alias highlight: highlight
    readonly property alias buttons: buttons

    implicitHeight: 78

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: -3
        color: Theme.shadow
        radius: 26
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        radius: 26
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 26
        color: Theme.surface
    }

    Item {
        id: highlight

        property real value: 0
        readonly property real share: bar.panels && bar.panels.totalFlexibleWidth > 0
                                      ? bar.panels.selectFlexibleWidth / bar.panels.totalFlexibleWidth : 0.2

        width: buttons.width * share
        height: bar.height
        x: buttons.x + value * (buttons.width - width)

        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -8
            width: parent.width - 10
            height: parent.height + 2
            radius: 22
            color: Theme.primary
        }
    }

    Row {
        id: buttons
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6

        Repeater {
            model: bar.panels ? bar.panels.barButtons : []

            MenuBarButton {
                required property var modelData
                required property int index
                entry: modelData
                picture: bar.icons[index] ?? ""
                height: buttons.height
                width: bar.panels && bar.panels.totalFlexibleWidth > 0
                       ? buttons.width * entry.flexibleWidth / bar.panels.totalFlexibleWidth : 0
                Component.onCompleted: entry.button = this
            }
        }
    }
}
