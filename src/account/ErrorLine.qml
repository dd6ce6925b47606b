import QtQuick
import Dana

// An error line of the account screens: shows `source.errorText` and pulses (1.1 over 0.4 s,
// back to 1 over 0.4 s) whenever the source raises errorPulse.
Text {
    id: line

    property QtObject source

    width: parent ? parent.width : implicitWidth
    text: source ? source.errorText : ""
    visible: text.length > 0
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    color: Theme.danger
    font.pixelSize: Theme.fontSmall + 1
    transformOrigin: Item.Center

    SequentialAnimation {
        id: pulse
        NumberAnimation { target: line; property: "scale"; to: 1.1; duration: 400; easing.type: Easing.OutQuad }
        NumberAnimation { target: line; property: "scale"; to: 1; duration: 400; easing.type: Easing.InQuad }
    }
    Connections {
        target: line.source
        function onErrorPulse() {
            pulse.stop()
            line.scale = 1
            pulse.start()
        }
    }
}
