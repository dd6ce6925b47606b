import QtQuick
import Dana
import Dana.Engine

// The sign-in scene: account selection, mobile number, password, code and new password.
Item {
    id: scene

    readonly property LoginView view: controller.view

    GameSocketDisconnector {}

    LoginController {
        id: controller
    }
    Component.onCompleted: view.SetPrivacyPolicy(Strings.get("Login_UI", "PRIVACY"))

    function t(key) { return Strings.revision, Strings.get("Login_UI", key) }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 1; color: Theme.backgroundDeep }
        }
    }
    Rectangle {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 230
        color: Theme.primary

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 40
            spacing: 2
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.revision, Strings.get("UI", "APP_NAME")
                color: Theme.textOnPrimary
                font.pixelSize: Theme.fontHero
                font.weight: Font.Bold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.revision, Strings.get("UI", "APP_TAGLINE")
                color: Theme.primarySoft
                font.pixelSize: Theme.fontBody
            }
        }
    }

    PopupCard {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: 180
        width: Math.min(parent.width - 2 * Theme.margin, 400)

        Column {
            id: panels
            width: parent.width
            spacing: Theme.spacing

            // Before the guest lookup answers.
            Text {
                visible: view.panel === LoginView.None
                width: parent.width
                text: scene.t("WAITING")
                horizontalAlignment: Text.AlignHCenter
                color: Theme.subtleText
                font.pixelSize: Theme.fontBody
            }

            // accountSelectionPanel
            Column {
                objectName: "accountSelectionPanel"
                visible: view.panel === LoginView.AccountSelection
                width: parent.width
                spacing: Theme.spacing

                Text {
                    width: parent.width
                    text: scene.t("WELCOME")
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: controller.hasGuestAccount
                          ? (Strings.revision, Strings.get("Login_UI", "GUEST_ACCOUNT_NOTE",
                                                         [controller.guestDisplayName,
                                                          AccountActions.ToPersianNumber(controller.guestLevel)]))
                          : scene.t("WELCOME_NOTE")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.subtleText
                    font.pixelSize: Theme.fontBody
                }
                DanaButton {
                    objectName: "loginAsGuestButton"
                    width: parent.width
                    text: controller.hasGuestAccount ? scene.t("GUEST_CONTINUE") : scene.t("GUEST_NEW")
                    onClicked: controller.RequestLoginAsGuest()
                }
                DanaButton {
                    objectName: "loginWithMobileButton"
                    width: parent.width
                    secondary: true
                    text: scene.t("LOGIN_WITH_MOBILE")
                    onClicked: view.OpenMain()
                }
            }

            // mainPanel
            Column {
                objectName: "mainPanel"
                visible: view.panel === LoginView.Main
                width: parent.width
                spacing: Theme.spacing

                LoginField {
                    objectName: "phoneNumberField"
                    label: scene.t("MOBILE_NUMBER")
                    placeholderText: scene.t("MOBILE_PLACEHOLDER")
                    value: view.phoneNumber
                    latinDigits: true
                    maximumLength: 11
                    inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
                    onEdited: (text) => view.phoneNumber = text
                }
                Text {
                    objectName: "privacyText"
                    width: parent.width
                    text: view.privacyText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.subtleText
                    font.pixelSize: Theme.fontSmall
                }
                DanaButton {
                    objectName: "submitPhoneNumberBtn"
                    width: parent.width
                    text: scene.t("CONTINUE")
                    onClicked: controller.ContinueToPassword()
                }
                AccountLink {
                    objectName: "backButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: scene.t("BACK")
                    onClicked: controller.GoBackToAccountSelection()
                }
            }

            // enterPassPanel
            Column {
                objectName: "enterPassPanel"
                visible: view.panel === LoginView.EnterPassword
                width: parent.width
                spacing: Theme.spacing

                Text {
                    width: parent.width
                    text: view.phoneNumber
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.primary
                    font.pixelSize: Theme.fontTitle
                    font.letterSpacing: 1.5
                }
                LoginField {
                    objectName: "passwordField"
                    label: scene.t("PASSWORD")
                    value: view.password
                    echoMode: TextInput.Password
                    onEdited: (text) => view.password = text
                }
                DanaButton {
                    objectName: "submitPassBtn"
                    width: parent.width
                    text: scene.t("LOGIN")
                    onClicked: controller.SubmitMobileAndPassword()
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    AccountLink {
                        objectName: "forgotPassBtn"
                        text: scene.t("FORGOT_PASSWORD")
                        onClicked: controller.ForgotPassword()
                    }
                    AccountLink {
                        objectName: "wrongPhoneNumberBtn"
                        text: scene.t("WRONG_NUMBER")
                        onClicked: controller.WrongPhoneNumber()
                    }
                }
            }

            // enterCodePanel
            Column {
                objectName: "enterCodePanel"
                visible: view.panel === LoginView.EnterCode
                width: parent.width
                spacing: Theme.spacing

                LoginField {
                    objectName: "previewPhoneNumberField"
                    label: scene.t("CODE_SENT_TO")
                    value: view.previewPhoneNumber
                    latinDigits: true
                    readOnly: true
                }
                LoginField {
                    objectName: "verifyCodeField"
                    label: scene.t("VERIFY_CODE")
                    value: view.verifyCode
                    latinDigits: true
                    maximumLength: 5
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                    onEdited: (text) => view.verifyCode = text
                }
                DanaButton {
                    objectName: "submitVerifyCodeBtn"
                    width: parent.width
                    enabled: !controller.waiting
                    text: scene.t("SUBMIT_CODE")
                    onClicked: controller.SubmitVerifyCode()
                }
                AccountLink {
                    objectName: "wrongPhoneNumber2Btn"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: scene.t("WRONG_NUMBER")
                    onClicked: controller.WrongPhoneNumber()
                }
            }

            // setPassPanel
            Column {
                objectName: "setPassPanel"
                visible: view.panel === LoginView.SetPassword
                width: parent.width
                spacing: Theme.spacing

                LoginField {
                    objectName: "newPassField"
                    label: scene.t("NEW_PASSWORD")
                    value: view.newPassword
                    echoMode: TextInput.Password
                    onEdited: (text) => view.newPassword = text
                }
                LoginField {
                    objectName: "confirmNewPassField"
                    label: scene.t("CONFIRM_NEW_PASSWORD")
                    value: view.confirmNewPassword
                    echoMode: TextInput.Password
                    onEdited: (text) => view.confirmNewPassword = text
                }
                DanaButton {
                    objectName: "submitNewPassBtn"
                    width: parent.width
                    enabled: !controller.waiting
                    text: scene.t("SAVE_PASSWORD")
                    onClicked: controller.SubmitNewPassword()
                }
            }

            ErrorLine {
                objectName: "errorText"
                source: view
            }
        }
    }
}
