import QtQuick
import QtQuick.Controls
import Dana

// The debug console's options panel, over everything while it is open.
Item {
    id: overlay

    // Development text in Latin script, laid out left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Theme.dim
        MouseArea {
            anchors.fill: parent
            onClicked: DebugConsole.shown = false
        }
    }
    PopupCard {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 380)

        Column {
            width: parent.width
            spacing: Theme.spacing / 2

            Text {
                text: "Debug console"
                color: Theme.primary
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            Text {
                text: "Ip"
                color: Theme.subtleText
                font.pixelSize: Theme.fontSmall
            }
            TextField {
                id: ipField
                objectName: "consoleIpField"
                width: parent.width
                text: DebugConsole.ip
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onTextEdited: DebugConsole.ip = text
            }
            Text {
                width: parent.width
                visible: DebugConsole.error.length > 0
                text: DebugConsole.error
                wrapMode: Text.Wrap
                color: Theme.danger
                font.pixelSize: Theme.fontSmall
            }
            // One above the other: side by side the longer name does not fit a phone's card.
            Column {
                id: actions
                width: parent.width
                spacing: Theme.spacing / 2
                DanaButton {
                    width: actions.width
                    text: "SetIP"
                    onClicked: DebugConsole.SetIP()
                }
                DanaButton {
                    width: actions.width
                    secondary: true
                    text: "SwitchToDevelop"
                    onClicked: DebugConsole.SwitchToDevelop()
                }
            }
        }
    }
}
