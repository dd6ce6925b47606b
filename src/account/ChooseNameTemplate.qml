import QtQuick
import Dana
import Dana.Engine

// The first-name prompt.
ChooseName {
    id: popup

    function t(key) { return Strings.revision, Strings.get("Account_UI", key) }

    anchors.fill: parent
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
        width: Math.min(parent.width - 2 * Theme.margin, 380)

        Column {
            width: parent.width
            spacing: Theme.spacing

            Text {
                width: parent.width
                text: popup.t("CHOOSE_NAME_TITLE")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: popup.t("CHOOSE_NAME_NOTE")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.subtleText
                font.pixelSize: Theme.fontSmall + 1
            }
            LoginField {
                objectName: "nameField"
                label: popup.t("NAME")
                value: popup.name
                maximumLength: 18
                onEdited: (text) => popup.name = text
                onEditingFinished: popup.EditingEnded()
            }
            DanaButton {
                objectName: "submitBtn"
                width: parent.width
                enabled: popup.canSubmit
                text: popup.t("SUBMIT_NAME")
                onClicked: {
                    AudioManager.PlayClickSFX()
                    popup.SubmitName()
                }
            }
            ErrorLine {
                source: popup
            }
        }
    }
}
