import QtQuick
import QtQuick.Templates as T

// An invisible button over the area around a popup's card: a tap there closes the popup.
T.AbstractButton {
    background: null
    contentItem: null
}
