import QtQuick
import Dana

// The powerups of the local team's question: extra time, remove two and viewers' choice, each
// with its price, and the powerups left to use.
Item {
    id: root

    property var view

    component Powerup: Item {
        id: powerup
        property var button
        property string icon
        width: 74
        height: 62
        opacity: button && button.interactable ? 1 : 0.4
        Rectangle {
            id: disc
            width: 44
            height: 44
            radius: 22
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.surface
            border.color: Theme.primary
            border.width: 2
            scale: tap.pressed ? 0.92 : 1
            Image {
                anchors.centerIn: parent
                width: 28
                height: 28
                source: MatchArt.image(powerup.icon)
                sourceSize: Qt.size(56, 56)
            }
        }
        Row {
            anchors.top: disc.bottom
            anchors.topMargin: 2
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            PersianTextLabel {
                persianText: powerup.button ? powerup.button.priceText : ""
                color: Theme.text
                font.pixelSize: 12
                font.weight: Font.Bold
            }
            Image {
                width: 13
                height: 13
                anchors.verticalCenter: parent.verticalCenter
                source: MatchArt.image("coin")
                sourceSize: Qt.size(26, 26)
            }
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: if (powerup.button) powerup.button.click()
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 10
        Powerup { objectName: "extraTimeButton"; button: root.view ? root.view.extraTime : null; icon: "extra-time" }
        Powerup { objectName: "removeTwoButton"; button: root.view ? root.view.remove2 : null; icon: "remove-two" }
        Powerup { objectName: "viewersChoiceButton"; button: root.view ? root.view.viewersChoice : null; icon: "viewers-choice" }
        // Powerups left, as a row of pips.
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: 3
                Rectangle {
                    width: 10
                    height: 10
                    radius: 5
                    color: root.view && index < root.view.powerupsLeft ? Theme.accent : Theme.backgroundDeep
                }
            }
        }
    }
}
