import QtQuick
import Dana

// A Persian text with an outline: behind the text (`foreground`) a second copy of it
// (`background`) in the outline colour, shifted by `outlineMargin`. Both copies are
// PersianTextLabels, so each decides from the text itself whether to convert it and lay it out
// right to left; every setting reaches both copies at once.
//
//   OutlinedText { persianText: "امتیاز"; fontSize: 28; vertexColor: "white"; outlineColor: "#1D292C" }
Item {
    id: root

    // Kept for layouts; the copies decide the conversion from the text (PersianTextLabel).
    property bool convertPersian: true
    property string persianText
    // Font family; empty: the application's font (Noto Sans Arabic, then DejaVu Sans).
    property string fontAsset: ""
    // OutlinedText.FontStyle flags, combined with |.
    property int fontStyle: OutlinedText.Normal
    property real fontSize: 20
    // Shrinks the font (down to `minimumFontSize`) until the text fits the box.
    property bool autoSize: false
    property real minimumFontSize: 8
    property color vertexColor: "white"
    property color outlineColor: "black"
    // The outline copy's shift, in the item's coordinates (y grows downward).
    property point outlineMargin: Qt.point(2, 2)
    property int textHorizontalAlignment: OutlinedText.Right
    property int textVerticalAlignment: OutlinedText.Middle
    property bool wordWrap: false
    property int overflowMode: OutlinedText.Overflow

    // The two copies: the outline behind, the text in front.
    readonly property Item background: copies.count === 2 ? copies.itemAt(0) : null
    readonly property Item foreground: copies.count === 2 ? copies.itemAt(1) : null

    enum FontStyle {
        Normal = 0,
        Bold = 1,
        Italic = 2,
        Underline = 4,
        LowerCase = 8,
        UpperCase = 16,
        SmallCaps = 32,
        Strikethrough = 64
    }
    enum HorizontalAlignment {
        Left,
        Center,
        Right,
        Justified
    }
    enum VerticalAlignment {
        Top,
        Middle,
        Bottom
    }
    enum OverflowMode {
        Overflow,   // drawn past the box
        Ellipsis,   // cut with "…"
        Masking,    // clipped at the box
        Truncate    // clipped at the box
    }

    implicitWidth: foreground ? foreground.implicitWidth : 0
    implicitHeight: foreground ? foreground.implicitHeight : 0

    Repeater {
        id: copies
        model: 2

        PersianTextLabel {
            readonly property bool isOutline: index === 0
            x: isOutline ? root.outlineMargin.x : 0
            y: isOutline ? root.outlineMargin.y : 0
            width: root.width
            height: root.height
            color: isOutline ? root.outlineColor : root.vertexColor
            persianText: root.persianText
            font.family: root.fontAsset !== "" ? root.fontAsset : Theme.fontFamily
            font.pixelSize: Math.max(1, Math.round(root.fontSize))
            font.bold: (root.fontStyle & OutlinedText.Bold) !== 0
            font.italic: (root.fontStyle & OutlinedText.Italic) !== 0
            font.underline: (root.fontStyle & OutlinedText.Underline) !== 0
            font.strikeout: (root.fontStyle & OutlinedText.Strikethrough) !== 0
            font.capitalization: (root.fontStyle & OutlinedText.UpperCase) ? Font.AllUppercase
                               : (root.fontStyle & OutlinedText.LowerCase) ? Font.AllLowercase
                               : (root.fontStyle & OutlinedText.SmallCaps) ? Font.SmallCaps
                               : Font.MixedCase
            fontSizeMode: root.autoSize ? Text.Fit : Text.FixedSize
            minimumPixelSize: Math.max(1, Math.round(root.minimumFontSize))
            horizontalAlignment: [Text.AlignLeft, Text.AlignHCenter, Text.AlignRight,
                                  Text.AlignJustify][root.textHorizontalAlignment] ?? Text.AlignRight
            verticalAlignment: [Text.AlignTop, Text.AlignVCenter,
                                Text.AlignBottom][root.textVerticalAlignment] ?? Text.AlignVCenter
            wrapMode: root.wordWrap ? Text.Wrap : Text.NoWrap
            elide: root.overflowMode === OutlinedText.Ellipsis ? Text.ElideRight : Text.ElideNone
            clip: root.overflowMode === OutlinedText.Masking || root.overflowMode === OutlinedText.Truncate
        }
    }
}
