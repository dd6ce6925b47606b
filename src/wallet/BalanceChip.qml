import QtQuick
import Dana

// A balance with its currency icon in a pill: `currency` "coin" or "gem".
Rectangle {
    id: root

    property string currency: "coin"

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 38
    radius: height / 2
    color: Theme.surface
    border.color: Theme.backgroundDeep
    border.width: 1

    PersianTextLabel {
        id: label
        anchors.centerIn: parent
        persianText: root.currency === "gem" ? WealthManager.gemText + "<sprite index=2>"
                                             : WealthManager.coinText + "<sprite index=0>"
        color: Theme.text
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
    }
}
