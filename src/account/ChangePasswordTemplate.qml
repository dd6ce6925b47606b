import QtQuick
import Dana
import Dana.Engine

// The password change: current, new and repeated password.
ChangePassword {
    id: popup

    function t(key) { return Strings.revision, Strings.get("ChangePassword_UI", key) }

    anchors.fill: parent
    closeBtns: [
        PopupCloseButton { btn: outside; hideOnDisable: true },
        PopupCloseButton { btn: closeButton }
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
                text: popup.t("TITLE")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            LoginField {
                objectName: "currentPasswordField"
                label: popup.t("CURRENT_PASSWORD")
                value: popup.currentPassword
                echoMode: TextInput.Password
                maximumLength: 18
                onEdited: (text) => popup.currentPassword = text
            }
            LoginField {
                objectName: "newPasswordField"
                label: popup.t("NEW_PASSWORD")
                value: popup.newPassword
                echoMode: TextInput.Password
                maximumLength: 18
                onEdited: (text) => popup.newPassword = text
            }
            LoginField {
                objectName: "confirmNewPasswordField"
                label: popup.t("CONFIRM_NEW_PASSWORD")
                value: popup.confirmNewPassword
                echoMode: TextInput.Password
                maximumLength: 18
                onEdited: (text) => popup.confirmNewPassword = text
            }
            Text {
                width: parent.width
                text: popup.t("HINT")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.subtleText
                font.pixelSize: Theme.fontSmall
            }
            DanaButton {
                objectName: "submitBtn"
                width: parent.width
                enabled: popup.canSubmit
                text: popup.t("SUBMIT")
                onClicked: {
                    AudioManager.PlayClickSFX()
                    popup.Submit()
                }
            }
            ErrorLine {
                objectName: "errorText"
                source: popup
            }
            AccountLink {
                id: closeButton
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.revision, Strings.get("Account_UI", "CLOSE")
            }
        }
    }
}
