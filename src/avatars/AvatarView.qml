import QtQuick
import Dana

// A player's avatar: the catalogue's picture in a round frame, sized by its parent (or by
// width/height). Bind `avatarId` (the server's `Avatar` value), or call setup(id[, frame]).
// An unknown id shows the default avatar; a widget nobody set up shows the default as well.
Item {
    id: root

    // The avatar id shown; setting it sets the widget up.
    property string avatarId
    // A frame picture drawn over the avatar (empty: the plain ring).
    property url frameSource
    property color ringColor: Theme.surface
    property real ringWidth: Math.max(1.5, width / 22)
    // True once an avatar was set.
    readonly property bool isSetupped: _setupped
    // The id of the catalogue entry shown (CurrentAvatar).
    readonly property string currentAvatarId: AvatarsSO.resolve(_shownId)

    property bool _setupped: false
    // No id yet (or an empty one): the default, quietly.
    readonly property string _shownId: _setupped && avatarId !== "" ? avatarId : AvatarsSO.defaultAvatarId

    function setup(id, frame) {
        avatarId = id
        if (frame !== undefined) frameSource = frame
        _setupped = true
    }

    onAvatarIdChanged: _setupped = true
    implicitWidth: 64
    implicitHeight: 64

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: root.ringColor
    }
    RoundPicture {
        id: avatar
        anchors.fill: parent
        anchors.margins: root.ringWidth
        source: AvatarsSO.sprite(root._shownId)
    }
    Image {
        id: frame
        anchors.fill: parent
        visible: root.frameSource.toString() !== ""
        source: root.frameSource
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
    }
}
