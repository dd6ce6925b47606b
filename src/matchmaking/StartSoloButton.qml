import QtQuick
import QtQuick.Templates as T
import Dana
import Dana.Engine

// The menu's solo start button: the play label over the entry price with its coin icon.
// Pressing it checks the wallet and starts a solo search (StartMatchmakeBtn).
T.Button {
    id: control

    readonly property alias starter: starter

    implicitWidth: 220
    implicitHeight: 84
    enabled: !starter.busy

    StartMatchmakeBtn {
        id: starter
        btn: control
        matchmakeType: 1
    }

    contentItem: Item {
        implicitWidth: lines.implicitWidth
        implicitHeight: lines.implicitHeight

        Column {
            id: lines
            anchors.centerIn: parent
            width: parent.width
            spacing: -2

            PersianTextLabel {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                persianText: Strings.revision, Strings.get("Matchmake_UI", "START_SOLO")
                richText: false
                color: Theme.textOnPrimary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            PersianTextLabel {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                persianText: starter.priceText
                color: "#FFF3DC"
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.down ? Theme.primaryPressed : Theme.primary
        border.color: Theme.accent
        border.width: 3
        opacity: control.enabled ? 1 : 0.6

        Rectangle {
            anchors.fill: parent
            anchors.margins: 6
            radius: height / 2
            color: "transparent"
            border.color: "#33FFFFFF"
            border.width: 1
        }
    }
}
