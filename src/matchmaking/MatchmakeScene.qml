import QtQuick
import Dana
import Dana.Engine

// The searching scene (its screens come with solo and team matchmaking).
ScenePlaceholder {
    title: Strings.revision, Strings.get("UI", "SCENE_MATCHMAKE")
}
