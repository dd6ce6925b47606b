import QtQuick
import Dana

// The rounded card a popup shows its content on. Taps on the card stay on the card.
Item {
    id: card

    default property alias content: body.data
    property int padding: Theme.margin

    implicitWidth: 340
    implicitHeight: body.childrenRect.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        radius: Theme.radius
        color: Theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 3
        radius: Theme.radius
        color: Theme.surface
    }
    MouseArea {
        anchors.fill: parent
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
