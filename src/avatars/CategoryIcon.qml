import QtQuick
import Dana

// The icon of a question category, by its slug ("math", "history", ...).
Image {
    id: root

    property string slug

    source: slug === "" ? "" : icons.getIcon(slug)
    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
    fillMode: Image.PreserveAspectFit
    smooth: true

    IconsSO {
        id: icons
    }
}
