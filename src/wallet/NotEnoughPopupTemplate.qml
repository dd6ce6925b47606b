import QtQuick
import Dana
import Dana.Engine

// The wallet's shortage popup: the currency's picture, the message and one button.
InfoPopup {
    id: popup

    // "coin" or "gem" (set by the wallet).
    property string currency: "coin"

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
            spacing: Theme.spacing

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 84
                height: 84
                radius: 42
                color: popup.currency === "gem" ? "#E4ECF8" : "#FBEFD9"

                PersianTextLabel {
                    anchors.centerIn: parent
                    persianText: popup.currency === "gem" ? "<sprite index=2>" : "<sprite index=0>"
                    font.pixelSize: 52
                }
            }
            PersianTextLabel {
                width: parent.width
                persianText: popup.infoText
                richText: false
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.pixelSize: Theme.fontBody + 1
                font.weight: Font.DemiBold
                lineHeight: 1.1
            }
            BalanceChip {
                anchors.horizontalCenter: parent.horizontalCenter
                currency: popup.currency
            }
            DanaButton {
                id: understand
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.revision, Strings.get("UI", "UNDERSTOOD")
            }
        }
    }
}
