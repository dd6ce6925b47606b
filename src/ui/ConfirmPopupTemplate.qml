import QtQuick
import Dana
import Dana.Engine

// A question with cancel and confirm.
ConfirmPopup {
    id: popup

    property string confirmText: Strings.revision, Strings.get("UI", "CONFIRM")
    property string cancelText: Strings.revision, Strings.get("UI", "CANCEL")

    anchors.fill: parent
    cancelBtn: cancel
    confirmBtn: confirm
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
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                DanaButton {
                    id: confirm
                    objectName: "confirmButton"
                    text: popup.confirmText
                }
                DanaButton {
                    id: cancel
                    objectName: "cancelButton"
                    secondary: true
                    text: popup.cancelText
                }
            }
        }
    }
}
