import QtQuick
import QtQuick.Templates as T
import Dana

// A quiet text button of the account screens ("I forgot my password").
T.Button {
    id: control

    implicitWidth: implicitContentWidth + 16
    implicitHeight: 36
    padding: 8
    font.pixelSize: Theme.fontSmall + 1

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.down ? Theme.primaryPressed : Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: control.enabled ? 1 : 0.45
    }
    background: Item {}
}
