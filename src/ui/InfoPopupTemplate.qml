import QtQuick
import Dana
import Dana.Engine

// The information popup: a message and one button.
InfoPopup {
    id: popup

    anchors.fill: parent
    understandBtn: understand
    closeBtns: [
        PopupCloseButton { btn: outside; hideOnDisable: true }
    ]

    PopupBackdrop {
        anchors.fill: parent
    }
    OutsideTapArea {
        id: outside
        anchors.fill: parent
    }
    PopupCard {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 360)

        Column {
            width: parent.width
            spacing: Theme.margin

            Text {
                width: parent.width
                text: popup.infoText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.pixelSize: Theme.fontBody
                lineHeight: 1.05
            }
            DanaButton {
                id: understand
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.revision, Strings.get("UI", "UNDERSTOOD")
            }
        }
    }
}
