import QtQuick
import Dana
import Dana.Engine

// The friends panel of the menu (friends, requests and search).
MenuListPanel {
    title: Strings.revision, Strings.get("Menu_UI", "FRIENDS_TITLE")
    emptyIcon: "friends"
    emptyTitle: Strings.revision, Strings.get("Menu_UI", "FRIENDS_EMPTY_TITLE")
    emptyText: Strings.revision, Strings.get("Menu_UI", "FRIENDS_EMPTY")
}
