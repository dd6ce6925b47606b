import QtQuick
import Dana
import Dana.Engine

// The signed-in account at a glance: avatar, display name, level, coins and gems, with the
// sign-out action and (while the settings screen is missing) entries to registration and the
// password change. Opens the first-name prompt once when the account has no display name.
Item {
    id: preview

    // The account shown (the data holder's by default).
    property string displayName: DataHolder.displayName
    property string avatarId: DataHolder.avatarId
    property int level: DataHolder.level
    property int coins: DataHolder.coins
    property int gems: DataHolder.gems
    // Whether there is an account to show (the first-name prompt waits for it).
    property bool hasAccount: DataHolder.hasGameData
    // The avatar picture, for instance `Component { AvatarView { avatarId: preview.avatarId } }`;
    // a round placeholder with the name's first letter when null.
    property Component avatarDelegate: null
    // Shows the registration / password-change entries.
    property bool showAccountTools: true
    // Opens ChooseName by itself when the account has no display name.
    property bool promptForName: true

    // The first-name prompt was opened by this preview already.
    property bool _namePrompted: false

    function t(key) { return Strings.revision, Strings.get("Account_UI", key) }
    function promptIfNameless() {
        if (promptForName && hasAccount && displayName.trim().length === 0 && !_namePrompted) {
            _namePrompted = true
            AccountActions.OpenChooseName()
        }
    }
    onDisplayNameChanged: promptIfNameless()
    onHasAccountChanged: promptIfNameless()
    Component.onCompleted: promptIfNameless()

    implicitWidth: 360
    implicitHeight: card.implicitHeight

    // The card lays itself out in the reading direction even where its parent does not.
    LayoutMirroring.enabled: Strings.rightToLeft
    LayoutMirroring.childrenInherit: true

    PopupCard {
        id: card
        width: parent.width

        Column {
            width: parent.width
            spacing: 6

            Row {
                width: parent.width
                spacing: Theme.spacing

                Item {
                    id: avatarSlot
                    width: 64
                    height: 64
                    Loader {
                        anchors.fill: parent
                        sourceComponent: preview.avatarDelegate ? preview.avatarDelegate : placeholder
                    }
                    Component {
                        id: placeholder
                        Rectangle {
                            objectName: "avatarPlaceholder"
                            radius: width / 2
                            color: Theme.primarySoft
                            border.color: Theme.primary
                            border.width: 2
                            Text {
                                anchors.centerIn: parent
                                text: preview.displayName.length > 0 ? preview.displayName.charAt(0) : "؟"
                                color: Theme.primary
                                font.pixelSize: 28
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
                Column {
                    width: parent.width - avatarSlot.width - balances.width - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "displayNameText"
                        width: parent.width
                        text: preview.displayName.length > 0 ? preview.displayName : preview.t("NO_NAME")
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        // Long names shrink a little before they are cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 13
                        color: Theme.text
                        font.pixelSize: Theme.fontTitle
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "levelText"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: Strings.revision, Strings.get("Account_UI", "LEVEL",
                                                             [AccountActions.ToPersianNumber(preview.level)])
                        color: Theme.subtleText
                        font.pixelSize: Theme.fontBody
                    }
                }
                Column {
                    id: balances
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Repeater {
                        model: [
                            { key: "COINS", value: preview.coins, tint: Theme.accent, name: "coinsText" },
                            { key: "GEMS", value: preview.gems, tint: Theme.primary, name: "gemsText" }
                        ]
                        Rectangle {
                            width: 100
                            height: 30
                            radius: height / 2
                            color: Theme.surfaceSoft
                            border.color: modelData.tint
                            border.width: 1.5
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 14
                                    height: 14
                                    radius: modelData.key === "COINS" ? 7 : 3
                                    rotation: modelData.key === "COINS" ? 0 : 45
                                    color: modelData.tint
                                }
                                Text {
                                    objectName: modelData.name
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: AccountActions.ToPersianNumber(modelData.value)
                                    color: Theme.text
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: preview.t(modelData.key)
                                    color: Theme.subtleText
                                    font.pixelSize: Theme.fontSmall
                                }
                            }
                        }
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 4
                AccountLink {
                    objectName: "chooseNameButton"
                    visible: preview.hasAccount && preview.displayName.trim().length === 0
                    text: preview.t("CHOOSE_NAME")
                    onClicked: AccountActions.OpenChooseName()
                }
                AccountLink {
                    objectName: "registerButton"
                    visible: preview.showAccountTools && !AccountActions.isRegistered
                    text: preview.t("REGISTER")
                    onClicked: AccountActions.OpenRegisterPopup()
                }
                AccountLink {
                    objectName: "changePasswordButton"
                    visible: preview.showAccountTools && AccountActions.isRegistered
                    text: preview.t("CHANGE_PASSWORD")
                    onClicked: AccountActions.OpenChangePassword()
                }
                AccountLink {
                    objectName: "signOutButton"
                    text: preview.t("SIGN_OUT")
                    onClicked: AccountActions.SignOut()
                }
            }
        }
    }
}
