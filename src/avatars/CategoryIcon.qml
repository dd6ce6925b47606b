import QtQuick
import Dana

// The icon of a question category, by its number (`CategoryModel.Id`, a question's `CategoryId`).
// Nothing is shown, and the item is hidden, while the id is 0 or has no icon.
Image {
    id: root

    property int categoryId: 0

    source: categoryId > 0 ? icons.getIcon(String(categoryId)) : ""
    visible: source.toString() !== ""
    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
    fillMode: Image.PreserveAspectFit
    smooth: true

    IconsSO {
        id: icons
    }
}
