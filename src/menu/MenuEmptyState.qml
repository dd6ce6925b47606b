import QtQuick
import Dana

// What a menu list shows while it has nothing: a picture in a soft circle, a short title and
// one line of explanation, centred in the space it is given.
Item {
    id: root

    property string icon
    property string title
    property string text
    property int titleSize: Theme.fontTitle - 2

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 300)
        spacing: 10

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 104
            height: 104
            radius: 52
            color: Theme.primarySoft

            TintedIcon {
                anchors.centerIn: parent
                width: 54
                height: 54
                icon: root.icon
                color: Theme.primary
            }
        }
        Item { width: 1; height: 6 }
        PersianTextLabel {
            width: parent.width
            persianText: root.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: root.titleSize
            font.weight: Font.Bold
        }
        PersianTextLabel {
            width: parent.width
            persianText: root.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.subtleText
            font.pixelSize: Theme.fontBody - 1
            // The Arabic face's tall line box, brought down to a reading measure.
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.65)
        }
    }
}
