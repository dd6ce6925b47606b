import QtQuick
import Dana

// A titled menu panel whose contents (a list, later) lie on a card, with a tidy empty state
// while `empty` holds. The road stays in sight under the card.
MenuPanel {
    id: panel

    property string emptyIcon
    property string emptyTitle
    property string emptyText
    property bool empty: true
    default property alias cardContent: card.content
    readonly property alias card: card

    MenuCard {
        id: card
        anchors.fill: parent
        anchors.margins: Theme.spacing
        anchors.bottomMargin: 150

        MenuEmptyState {
            anchors.fill: parent
            visible: panel.empty
            icon: panel.emptyIcon
            title: panel.emptyTitle
            text: panel.emptyText
        }
    }
}
