import QtQuick
import Dana
import Dana.Engine

// The update popup: the server's message, the update button and, when the running version
// may still enter, the later button.
CheckForUpdateView {
    id: popup

    anchors.fill: parent
    updateBtn: updateButton
    laterBtn: laterButton

    PopupBackdrop {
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
                text: Strings.revision, Strings.get("Update_UI", "TITLE")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            Text {
                objectName: "descriptionText"
                width: parent.width
                text: popup.descriptionText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.pixelSize: Theme.fontBody
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing / 2

                DanaButton {
                    id: updateButton
                    objectName: "updateBtn"
                    text: Strings.revision, Strings.get("Update_UI", "UPDATE_NOW")
                }
                DanaButton {
                    id: laterButton
                    objectName: "laterBtn"
                    secondary: true
                    text: Strings.revision, Strings.get("Update_UI", "LATER")
                }
            }
        }
    }
}
