import QtQuick
import QtQuick.Templates as T
import Dana

// One button of the menu's bottom bar: a picture and its caption in the colour MenuPanelsUI
// gives the button; the selected one stands a little taller, over the bar's highlight.
T.AbstractButton {
    id: control

    property BarButton entry
    property string picture

    readonly property color tint: entry ? entry.color : Theme.subtleText
    readonly property bool chosen: entry ? entry.selected : false

    contentItem: Item {
        TintedIcon {
            id: iconItem
            anchors.horizontalCenter: parent.horizontalCenter
            y: control.chosen ? 8 : 14
            width: control.chosen ? 32 : 28
            height: width
            icon: control.picture
            color: control.tint
        }
        PersianTextLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: iconItem.bottom
            anchors.topMargin: 4
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            persianText: control.entry ? control.entry.title : ""
            color: control.tint
            font.pixelSize: Theme.fontSmall - 1
            font.weight: control.chosen ? Font.Bold : Font.Normal
        }
    }
}
