import QtQuick
import QtQuick.Controls
import Dana

// The Persian dropdown: setOptions(texts) fills it with the texts converted for display; the
// caption and every option are PersianTextLabels. (SetOptions, FixOptions and
// EvaluateDropDownIndex: QML method names start in lower case.)
ComboBox {
    id: control

    // The label that shows the chosen option.
    property Item persianCaptionText: caption

    signal valueChanged(int value)

    function setOptions(texts) {
        core.SetOptions(texts)
        control.valueChanged(control.currentIndex)
    }
    function fixOptions() {
        core.FixOptions()
        control.valueChanged(control.currentIndex)
    }
    function evaluateDropDownIndex(ps, p, debugging) {
        return core.EvaluateDropDownIndex(ps, p, debugging === true)
    }

    model: core.options

    contentItem: PersianTextLabel {
        id: caption
        persianText: control.displayText
        font: control.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    delegate: ItemDelegate {
        required property int index
        required property string modelData
        width: ListView.view ? ListView.view.width : control.width
        highlighted: control.highlightedIndex === index
        contentItem: PersianTextLabel {
            persianText: modelData
            font: control.font
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    PersianDropdownCore {
        id: core
    }
}
