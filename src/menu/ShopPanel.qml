import QtQuick
import Dana
import Dana.Engine

// The shop panel of the menu (coins, gems and avatars for sale).
MenuListPanel {
    title: Strings.revision, Strings.get("Menu_UI", "SHOP_TITLE")
    emptyIcon: "shop"
    emptyTitle: Strings.revision, Strings.get("Menu_UI", "SHOP_EMPTY_TITLE")
    emptyText: Strings.revision, Strings.get("Menu_UI", "SHOP_EMPTY")
}
