import QtQuick
import Dana
import Dana.Engine

// The main menu scene (its panels and tabs come with the menu screens).
ScenePlaceholder {
    title: Strings.revision, Strings.get("UI", "SCENE_MENU")
}
