import QtQuick
import QtQuick.Templates as T
import Dana

// A pill-shaped tab button; a TabManager colours its pill and its caption.
T.AbstractButton {
    id: control

    property string caption

    implicitWidth: 80
    implicitHeight: 40

    background: Rectangle {
        radius: height / 2
        color: Theme.primarySoft
    }
    contentItem: PersianTextLabel {
        persianText: control.caption
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: Theme.primary
        font.pixelSize: Theme.fontSmall + 1
        font.weight: Font.DemiBold
    }
}
