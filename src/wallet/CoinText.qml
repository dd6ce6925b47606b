import QtQuick
import Dana

// A text that always shows the coin balance (in Persian digits); it changes when the wallet
// announces a new balance.
PersianTextLabel {
    persianText: WealthManager.coinText
    richText: false
    color: Theme.text
    font.pixelSize: Theme.fontBody
    font.weight: Font.DemiBold
}
