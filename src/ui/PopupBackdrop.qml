import QtQuick
import Dana

// Dims what lies under a popup and keeps taps from reaching it.
Rectangle {
    color: Theme.dim

    MouseArea {
        anchors.fill: parent
    }
}
