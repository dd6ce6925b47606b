import QtQuick
import QtQuick.Templates as T
import Dana

// A round white button with a picture and a small caption under it (the home panel's news and
// settings buttons).
T.AbstractButton {
    id: control

    property string picture
    property string caption
    // Off for a button whose action plays a sound of its own.
    property bool clickSound: true

    implicitWidth: 64
    implicitHeight: 78

    contentItem: Item {
        Rectangle {
            id: disc
            anchors.horizontalCenter: parent.horizontalCenter
            width: 54
            height: 54
            radius: 27
            color: control.down ? Theme.primarySoft : Theme.surface
            border.color: Qt.rgba(0.18, 0.42, 0.41, 0.25)
            border.width: 1
            scale: control.down ? 0.94 : 1

            TintedIcon {
                anchors.centerIn: parent
                width: 28
                height: 28
                icon: control.picture
                color: Theme.primary
            }
        }
        PersianTextLabel {
            anchors.top: disc.bottom
            anchors.topMargin: 3
            anchors.horizontalCenter: parent.horizontalCenter
            persianText: control.caption
            color: Theme.primary
            font.pixelSize: Theme.fontSmall
            font.weight: Font.DemiBold
        }
    }
    Instantiator {
        active: control.clickSound
        delegate: ClickSFX { button: control }
    }
}
