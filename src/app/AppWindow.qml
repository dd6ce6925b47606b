import QtQuick
import QtQuick.Window
import Dana
import Dana.Engine

// The application window: the active scene, the popup layer above it, the shared loading
// spinner and notice, and the fade cover over everything.
Window {
    id: window

    width: 405
    height: 720
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: Theme.background
    title: Strings.revision, Strings.get("UI", "APP_NAME")

    // Opens the debug console (only while it runs).
    Shortcut {
        sequences: ["F12", "`"]
        enabled: DebugConsole.active
        onActivated: DebugConsole.Toggle()
    }

    Item {
        id: root
        anchors.fill: parent
        LayoutMirroring.enabled: App.rightToLeft
        LayoutMirroring.childrenInherit: true

        Item {
            id: sceneHost
            anchors.fill: parent
            Component.onCompleted: SceneLoader.host = sceneHost
        }
        PopupLayer {
            anchors.fill: parent
        }
        LoadingIndicator {
            anchors.centerIn: parent
        }
        OnScreenNotice {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.margin
            anchors.bottomMargin: 56
        }
        // Built only while the console is open: it is the one piece of the window that needs
        // the Controls module.
        Loader {
            anchors.fill: parent
            active: DebugConsole.shown
            source: "DebugConsoleOverlay.qml"
        }
        Rectangle {
            id: cover
            anchors.fill: parent
            color: Theme.cover
            opacity: SceneLoader.coverOpacity
            visible: opacity > 0

            // While the cover is up nothing under it takes a tap.
            MouseArea {
                anchors.fill: parent
            }
        }
    }
}
