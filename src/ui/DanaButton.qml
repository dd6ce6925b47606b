import QtQuick
import QtQuick.Templates as T
import Dana

// The client's button: a filled pill, or an outlined one with `secondary`.
T.Button {
    id: control

    property bool secondary: false

    implicitWidth: Math.max(132, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 48
    leftPadding: 28
    rightPadding: 28
    font.pixelSize: Theme.fontBody
    font.weight: Font.DemiBold

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.secondary ? Theme.primary : Theme.textOnPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: height / 2
        color: control.secondary ? (control.down ? Theme.primarySoft : "transparent")
                                 : (control.down ? Theme.primaryPressed : Theme.primary)
        border.color: Theme.primary
        border.width: control.secondary ? 1.5 : 0
        opacity: control.enabled ? 1 : 0.45
    }
}
