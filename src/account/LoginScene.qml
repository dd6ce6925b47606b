import QtQuick
import Dana
import Dana.Engine

// The sign-in scene (its screens come with the sign-in flow).
ScenePlaceholder {
    title: Strings.revision, Strings.get("UI", "SCENE_LOGIN")
}
