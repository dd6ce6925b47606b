import QtQuick
import Dana

// A text that always shows the gem balance (in Persian digits).
PersianTextLabel {
    persianText: WealthManager.gemText
    richText: false
    color: Theme.text
    font.pixelSize: Theme.fontBody
    font.weight: Font.DemiBold
}
