import QtQuick
import Dana

// The soft white card the menu's panels lay their contents on, over the scenery.
Item {
    id: card

    default property alias content: body.data
    property int padding: Theme.spacing
    property real fill: 0.97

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
        color: Qt.rgba(1, 1, 1, card.fill)
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
