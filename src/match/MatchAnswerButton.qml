import QtQuick
import Dana

// One answer: its text and the names of the players who marked it; right and wrong after the
// reveal.
Rectangle {
    id: root

    property var button
    property string letter
    // Looks: 0 normal (on turn), 1 off turn, 2 correct, 3 wrong.
    readonly property int look: button ? button.look : 0
    readonly property bool marked: button ? button.playerOneText.length > 0 : false

    radius: Theme.smallRadius
    color: look === 2 ? "#2E9E5B" : look === 3 ? Theme.danger : marked ? Theme.primarySoft : Theme.surface
    border.color: look === 0 ? Theme.primary : look === 1 ? "#C9CFD1" : "transparent"
    border.width: 2
    scale: tap.pressed && button && button.interactable ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 90 } }
    Behavior on color { ColorAnimation { duration: 250 } }

    readonly property color textColor: look >= 2 ? Theme.textOnPrimary : Theme.text

    Rectangle {
        id: badge
        width: Math.max(30, letterText.implicitWidth + 14)
        height: 30
        radius: 15
        anchors.left: parent.left
        anchors.leftMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        color: root.look >= 2 ? "#33FFFFFF" : root.look === 0 ? Theme.primary : "#D7DCDD"
        PersianTextLabel {
            id: letterText
            anchors.centerIn: parent
            persianText: root.letter
            color: root.look === 1 ? Theme.text : Theme.textOnPrimary
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }
    PersianTextLabel {
        anchors.left: badge.right
        anchors.leftMargin: 10
        anchors.right: markers.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        persianText: root.button ? root.button.answerText : ""
        color: root.textColor
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Column {
        id: markers
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        PersianTextLabel {
            anchors.right: parent.right
            persianText: root.button ? root.button.playerOneText : ""
            color: root.look >= 2 ? Theme.textOnPrimary : Theme.primary
            font.pixelSize: 10
            font.weight: Font.Bold
        }
        PersianTextLabel {
            anchors.right: parent.right
            persianText: root.button ? root.button.playerTwoText : ""
            color: root.look >= 2 ? Theme.textOnPrimary : Theme.primary
            font.pixelSize: 10
            font.weight: Font.Bold
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: if (root.button) root.button.click()
    }
}
