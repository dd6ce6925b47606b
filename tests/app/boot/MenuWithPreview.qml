import QtQuick
import Dana

// The menu for the boot tests: the account preview alone, as the menu's home panel shows it.
Item {
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 1; color: Theme.backgroundDeep }
        }
    }
    ProfilePreview {
        objectName: "profilePreview"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 72
        width: parent.width - 2 * Theme.margin
    }
}
