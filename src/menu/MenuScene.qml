import QtQuick
import Dana
import Dana.Engine

// The main menu scene: the moving scenery behind five swipeable panels (shop, leaderboards,
// home in the middle, friends, history) and the bottom bar that selects them and follows the
// swipes. Panels and bar run left to right in the bar's order in either language; the texts
// inside lay themselves out right to left.
Item {
    id: scene

    readonly property alias menuPanels: menuPanels
    readonly property alias panelsView: panelsView
    readonly property alias bar: bar
    readonly property alias home: homePanel
    readonly property alias leaderboards: leaderboardsPanel

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // Back into a match that still runs (a restart or a lost connection mid-match).
    ReturnToMatchController { isActive: true }
    GameSocketDisconnector {}

    MenuScenery {
        anchors.fill: parent
        groundLevel: bar.y + 8
    }

    VarnelScrollRect {
        id: panelsView
        anchors.fill: parent
        vertical: false
        horizontal: true
        movementType: VarnelScrollRect.Clamped
        inertia: false
        scrollFactor: 1

        Row {
            id: panelRow
            height: panelsView.height

            ShopPanel { panels: menuPanels; index: 0; viewWidth: panelsView.width; bottomInset: bar.height }
            LeaderboardsPanel {
                id: leaderboardsPanel
                panels: menuPanels; index: 1; viewWidth: panelsView.width; bottomInset: bar.height
            }
            HomePanel { id: homePanel; panels: menuPanels; index: 2; viewWidth: panelsView.width; bottomInset: bar.height }
            FriendsPanel { panels: menuPanels; index: 3; viewWidth: panelsView.width; bottomInset: bar.height }
            HistoryPanel { panels: menuPanels; index: 4; viewWidth: panelsView.width; bottomInset: bar.height }
        }
    }

    MenuBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        panels: menuPanels
        icons: ["shop", "leaderboards", "home", "friends", "history"]
    }

    MenuPanelsUI {
        id: menuPanels
        panelsScrollView: panelsView
        selectedMenu: bar.highlight
        defaultBarButtonIndex: 2
        normalFlexibleWidth: 1
        selectFlexibleWidth: 1.35
        lerpDuration: 0.35
        panelLerpSpeed: 9
        minDistanceToChangePanel: 0.3
        fastSwipeMinDistance: 0.08
        fastSwipeMaxTime: 0.3
        normalColor: "#7D898C"
        selectedColor: "white"
        // 380 units of a 1080-wide layout, in this layout's units.
        panelExtraWidth: 142
        barButtons: [
            BarButton { title: Strings.revision, Strings.get("Menu_UI", "BAR_SHOP") },
            BarButton { title: Strings.revision, Strings.get("Menu_UI", "BAR_LEADERBOARDS") },
            BarButton { title: Strings.revision, Strings.get("Menu_UI", "BAR_HOME") },
            BarButton { title: Strings.revision, Strings.get("Menu_UI", "BAR_FRIENDS") },
            BarButton { title: Strings.revision, Strings.get("Menu_UI", "BAR_HISTORY") }
        ]
    }
}
