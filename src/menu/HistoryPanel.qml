import QtQuick
import Dana
import Dana.Engine

// The match history panel of the menu.
MenuListPanel {
    title: Strings.revision, Strings.get("Menu_UI", "HISTORY_TITLE")
    emptyIcon: "history"
    emptyTitle: Strings.revision, Strings.get("Menu_UI", "HISTORY_EMPTY_TITLE")
    emptyText: Strings.revision, Strings.get("Menu_UI", "HISTORY_EMPTY")
}
