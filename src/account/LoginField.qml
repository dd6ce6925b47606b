import QtQuick
import QtQuick.Controls
import Dana
import Dana.Engine

// A labelled input of the account screens. `value` is the model's text; typing reports
// edited(text), and a change of `value` (the model emptied it) shows in the field.
// `latinDigits` lays the field out left to right for numbers and codes.
Column {
    id: root

    property string label
    property string value
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias maximumLength: field.maximumLength
    property alias inputMethodHints: field.inputMethodHints
    property alias readOnly: field.readOnly
    property alias input: field
    property bool latinDigits: false
    signal edited(string text)
    signal editingFinished()

    width: parent ? parent.width : 300
    spacing: 6

    Text {
        visible: root.label.length > 0
        width: parent.width
        text: root.label
        color: Theme.subtleText
        font.pixelSize: Theme.fontSmall
    }
    TextField {
        id: field
        width: parent.width
        height: 46
        text: root.value
        color: Theme.text
        font.pixelSize: Theme.fontBody
        leftPadding: 14
        rightPadding: 14
        placeholderTextColor: "#9AA5A8"
        selectByMouse: true
        // Alignment set here rather than mirrored: numbers stay centred and left to right.
        LayoutMirroring.enabled: false
        horizontalAlignment: root.latinDigits ? TextInput.AlignHCenter
                                              : (Strings.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft)
        font.letterSpacing: root.latinDigits ? 1.5 : 0
        onTextEdited: root.edited(text)
        onEditingFinished: root.editingFinished()
        background: Rectangle {
            radius: Theme.smallRadius
            color: field.readOnly ? Theme.backgroundDeep : Theme.surfaceSoft
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.primary : "#CFC8BA"
        }
    }
}
