import QtQuick
import Dana
import Dana.Engine

// The leaderboards panel of the menu: one tab per period (weekly, monthly, seasonal, all time),
// right to left, each with its own list.
MenuListPanel {
    id: panel

    readonly property alias tabs: tabs

    title: Strings.revision, Strings.get("Menu_UI", "LEADERBOARDS_TITLE")
    empty: false

    Row {
        id: tabRow
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        layoutDirection: Strings.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
        spacing: 6

        MenuTabButton { id: weeklyTab; caption: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_WEEKLY") }
        MenuTabButton { id: monthlyTab; caption: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_MONTHLY") }
        MenuTabButton { id: seasonalTab; caption: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_SEASONAL") }
        MenuTabButton { id: allTimeTab; caption: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_ALL_TIME") }
    }

    Item {
        id: tabPages
        anchors.top: tabRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Page { id: weeklyPage }
        Page { id: monthlyPage }
        Page { id: seasonalPage }
        Page { id: allTimePage }
    }

    // One period's list; empty until the leaderboards are loaded.
    component Page: MenuEmptyState {
        anchors.fill: parent
        icon: "leaderboards"
        title: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_EMPTY_TITLE")
        text: Strings.revision, Strings.get("Menu_UI", "LEADERBOARD_EMPTY")
    }

    TabManager {
        id: tabs
        defaultTabIndex: 0
        selectedTabButton: TabButtonStyle { color: Theme.primary; textColor: Theme.textOnPrimary }
        deSelectedTabButton: TabButtonStyle { color: Theme.primarySoft; textColor: Theme.primary }
        tabs: [
            Tab { title: "Weekly"; button: weeklyTab; panel: weeklyPage },
            Tab { title: "Monthly"; button: monthlyTab; panel: monthlyPage },
            Tab { title: "Seasonal"; button: seasonalTab; panel: seasonalPage },
            Tab { title: "AllTime"; button: allTimeTab; panel: allTimePage }
        ]
    }
}
