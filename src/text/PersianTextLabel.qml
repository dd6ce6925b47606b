import QtQuick
import Dana

// The Persian text component. Set `persianText` (not `text`): a Persian text (or one made only of
// digits) is converted and laid out right to left, any other text is shown as it is. Qt joins the
// letters and orders the runs itself; see PersianTextLabel.h. Rich-text tags (<color=...>,
// <sprite index=N>) are shown through RichText unless `richText` is false. The font is the
// application's (Noto Sans Arabic, then DejaVu Sans) unless the layout sets one.
Text {
    id: label

    property alias persianText: core.persianText
    readonly property alias convertPersian: core.convertPersian
    readonly property alias rightToLeft: core.rightToLeft
    property alias forcePersianNumbers: core.forcePersianNumbers
    property bool richText: true

    // UpdatePersianText, SetLanguage and Fix (QML method names start in lower case).
    function updatePersianText() { core.UpdatePersianText() }
    // language: PersianTextLabelCore.English or PersianTextLabelCore.Persian
    function setLanguage(language) { core.SetLanguage(language) }
    // The conversion for renderers that join nothing (not what this label shows).
    function fix(t) { return core.Fix(t) }

    text: richText ? RichText.convert(core.displayText, font.pixelSize) : core.displayText
    textFormat: richText ? Text.StyledText : Text.PlainText

    PersianTextLabelCore {
        id: core
    }
}
