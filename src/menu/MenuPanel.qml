import QtQuick
import Dana

// One of the menu's main panels. The panel is wider than the screen (MenuPanelsUI sizes it);
// its contents sit in the panel's own window of the screen's width, the part the panels rest on
// when it is selected, under the panel's title (if any) and clear of the bottom bar.
Item {
    id: panel

    property MenuPanelsUI panels
    property int index
    property real viewWidth: 405
    property real bottomInset: 0
    property string title
    default property alias content: body.data
    readonly property alias body: body

    // Until MenuPanelsUI sizes the panels.
    width: viewWidth + (panels ? panels.panelExtraWidth : 0)
    height: parent ? parent.height : 0

    Item {
        id: view
        x: panel.panels ? (panel.panels.panelExtraWidth, panel.panels.ready, panel.panels.PanelViewOffset(panel.index)) : 0
        width: panel.viewWidth
        height: panel.height

        OutlinedText {
            id: heading
            visible: panel.title !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            y: 26
            width: parent.width - 2 * Theme.margin
            height: 48
            persianText: panel.title
            fontSize: 30
            fontStyle: OutlinedText.Bold
            vertexColor: "white"
            outlineColor: Theme.primary
            outlineMargin: Qt.point(2, 3)
            textHorizontalAlignment: OutlinedText.Center
        }
        Item {
            id: body
            anchors.top: heading.visible ? heading.bottom : parent.top
            anchors.topMargin: heading.visible ? 14 : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: panel.bottomInset
        }
    }
}
