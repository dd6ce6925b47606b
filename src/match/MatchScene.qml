import QtQuick
import Dana
import Dana.Engine

// The live match scene (its board comes with the match controller).
ScenePlaceholder {
    title: Strings.revision, Strings.get("UI", "SCENE_MATCH")
}
