import QtQuick
import Dana

// One category: its icon and title, difficulty marks and the names of the players who marked it.
Rectangle {
    id: root

    property var button
    // Looks: 0 normal, 1 normal off turn, 2 chosen before, 3 chosen on turn, 4 chosen off turn.
    readonly property int look: button ? button.look : 0

    radius: Theme.smallRadius
    color: look === 3 ? Theme.primary : look === 4 ? "#5C6A6E" : look === 2 ? "#E9E6DF" : Theme.surface
    border.color: look === 0 ? Theme.primary : look === 1 ? "#C9CFD1" : "transparent"
    border.width: 2
    opacity: button && !button.interactable && look < 3 ? 0.7 : 1
    scale: tap.pressed && button && button.interactable ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 90 } }
    Behavior on color { ColorAnimation { duration: 200 } }

    readonly property color textColor: look >= 3 ? Theme.textOnPrimary : look === 2 ? Theme.subtleText : Theme.text

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 4

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            CategoryIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                categoryId: root.button ? root.button.categoryId : 0
            }
            PersianTextLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, column.width - (icon.visible ? icon.width + parent.spacing : 0))
                horizontalAlignment: Text.AlignHCenter
                persianText: root.button ? root.button.title : ""
                color: root.textColor
                font.pixelSize: 15
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
        MatchDifficulty {
            anchors.horizontalCenter: parent.horizontalCenter
            indicator: root.button ? root.button.difficulty : null
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            visible: names.text.length > 0 || names2.text.length > 0
            PersianTextLabel {
                id: names
                persianText: root.button ? root.button.playerOneName : ""
                color: root.look >= 3 ? Theme.textOnPrimary : Theme.primary
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
            PersianTextLabel {
                id: names2
                persianText: root.button ? root.button.playerTwoName : ""
                color: root.look >= 3 ? Theme.textOnPrimary : Theme.primary
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
    }
    MouseArea {
        id: tap
        objectName: "categoryTap"
        anchors.fill: parent
        onClicked: if (root.button) root.button.click()
    }
}
