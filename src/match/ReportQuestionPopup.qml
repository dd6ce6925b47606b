import QtQuick
import Dana
import Dana.Engine

// What is wrong with the question on show: four reasons, one tap sends it.
ReportQuestionController {
    id: popup

    anchors.fill: parent
    closeBtns: [
        PopupCloseButton { btn: outside; hideOnDisable: true }
    ]

    function tr(key) {
        return Strings.revision, Strings.get("ReportQuestion_UI", key)
    }

    PopupBackdrop {
        anchors.fill: parent
    }
    OutsideTapArea {
        id: outside
        anchors.fill: parent
    }
    PopupCard {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 340)

        Column {
            width: parent.width
            spacing: 12

            PersianTextLabel {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                persianText: popup.tr("TITLE")
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
            }
            Repeater {
                model: [{ key: "WRONG_QUESTION", act: function () { popup.Report_WrongQuestion() } },
                        { key: "WRONG_ANSWER", act: function () { popup.Report_WrongAnswer() } },
                        { key: "OFFENSIVE", act: function () { popup.Report_Offensive() } },
                        { key: "OTHER", act: function () { popup.Report_Other() } }]
                DanaButton {
                    width: parent.width
                    secondary: index > 0
                    text: popup.tr(modelData.key)
                    onClicked: modelData.act()
                }
            }
        }
    }
}
