import QtQuick
import Dana
import Dana.Engine

// Registration: mobile number, then the one-time code, then the password.
RegisterPopup {
    id: popup

    function t(key) { return Strings.revision, Strings.get("Account_UI", key) }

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
                text: popup.t("REGISTER_TITLE")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }

            // enterNumberPanel
            Column {
                objectName: "enterNumberPanel"
                visible: popup.panel === RegisterPopup.EnterNumber
                width: parent.width
                spacing: Theme.spacing
                Text {
                    width: parent.width
                    text: popup.t("REGISTER_NOTE")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.subtleText
                    font.pixelSize: Theme.fontSmall + 1
                }
                LoginField {
                    objectName: "numberInput"
                    label: Strings.revision, Strings.get("Login_UI", "MOBILE_NUMBER")
                    placeholderText: "09123456789"
                    value: popup.number
                    latinDigits: true
                    maximumLength: 11
                    inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
                    onEdited: (text) => popup.number = text
                }
                DanaButton {
                    objectName: "sendCodeButton"
                    width: parent.width
                    text: popup.t("SEND_CODE")
                    onClicked: popup.RequestRegister()
                }
            }

            // enterCodePanel
            Column {
                objectName: "enterCodePanel"
                visible: popup.panel === RegisterPopup.EnterCode
                width: parent.width
                spacing: Theme.spacing
                LoginField {
                    objectName: "codeInput"
                    label: popup.t("CODE")
                    value: popup.code
                    latinDigits: true
                    maximumLength: 5
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                    onEdited: (text) => popup.code = text
                }
                DanaButton {
                    objectName: "submitCodeButton"
                    width: parent.width
                    text: popup.t("SUBMIT_CODE")
                    onClicked: popup.VerifyCode()
                }
                AccountLink {
                    objectName: "returnButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: popup.t("RETURN")
                    onClicked: popup.OpenNumberPanel()
                }
            }

            // setPasswordPanel
            Column {
                objectName: "setPasswordPanel"
                visible: popup.panel === RegisterPopup.SetPasswordPanel
                width: parent.width
                spacing: Theme.spacing
                LoginField {
                    objectName: "passwordInput"
                    label: popup.t("PASSWORD")
                    value: popup.password
                    echoMode: TextInput.Password
                    onEdited: (text) => popup.password = text
                }
                LoginField {
                    objectName: "confirmPasswordInput"
                    label: popup.t("CONFIRM_PASSWORD")
                    value: popup.confirmPassword
                    echoMode: TextInput.Password
                    onEdited: (text) => popup.confirmPassword = text
                }
                DanaButton {
                    objectName: "setPasswordButton"
                    width: parent.width
                    text: popup.t("SET_PASSWORD")
                    onClicked: popup.SubmitNewPassword()
                }
            }

            ErrorLine {
                objectName: "errors"
                source: popup
            }
            AccountLink {
                id: closeButton
                anchors.horizontalCenter: parent.horizontalCenter
                text: popup.t("CLOSE")
            }
        }
    }
}
