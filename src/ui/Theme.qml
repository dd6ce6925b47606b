pragma Singleton
import QtQuick

// The client's palette and measures: warm paper, deep teal, a touch of amber.
QtObject {
    readonly property color background: "#F4F0E8"
    readonly property color backgroundDeep: "#E4DDCF"
    readonly property color surface: "#FFFFFF"
    readonly property color surfaceSoft: "#FAF7F2"
    readonly property color primary: "#2D6C68"
    readonly property color primaryPressed: "#225551"
    readonly property color primarySoft: "#DCEBE8"
    readonly property color accent: "#E2A24F"
    readonly property color text: "#1D292C"
    readonly property color subtleText: "#5C6A6E"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color danger: "#C95B47"
    readonly property color cover: "#15262A"
    readonly property color dim: "#7815262A"
    readonly property color shadow: "#2615262A"

    readonly property int radius: 22
    readonly property int smallRadius: 12
    readonly property int spacing: 16
    readonly property int margin: 24

    // The application font (Noto Sans Arabic, DejaVu Sans for Latin) is every Text's default;
    // set a family only to leave it.
    readonly property string fontFamily: "Noto Sans Arabic"
    readonly property int fontSmall: 13
    readonly property int fontBody: 16
    readonly property int fontTitle: 22
    readonly property int fontHero: 46
}
