import QtQuick
import Dana
import Dana.Engine

// The question of the turn: category icon and title, difficulty, report button, countdown and
// four answers.
Rectangle {
    id: root

    property var box

    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.backgroundDeep
    visible: opacity > 0
    opacity: box && box.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 220 } }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
        // The answers shrink (down to 34) rather than run past the box under a long question.
        readonly property real answerHeight: Math.max(34, Math.min(44,
            (height - header.height - question.height - (timerBar.visible ? timerBar.height + spacing : 0)
             - 5 * spacing) / 4))

        Item {
            id: header
            width: parent.width
            height: 28
            Rectangle {
                id: category
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 26
                // The title starts after the icon when the category has one.
                readonly property real textStart: categoryIcon.visible
                    ? categoryIcon.anchors.leftMargin + categoryIcon.width + 6 : 12
                width: textStart + categoryText.implicitWidth + difficulty.width + 18
                radius: 13
                color: Theme.primarySoft
                CategoryIcon {
                    id: categoryIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    categoryId: root.box ? root.box.categoryId : 0
                }
                PersianTextLabel {
                    id: categoryText
                    anchors.left: parent.left
                    anchors.leftMargin: category.textStart
                    anchors.verticalCenter: parent.verticalCenter
                    persianText: root.box ? root.box.categoryTitle : ""
                    color: Theme.primary
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
                MatchDifficulty {
                    id: difficulty
                    anchors.left: categoryText.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    indicator: root.box ? root.box.difficulty : null
                }
            }
            Image {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                source: MatchArt.image("report")
                sourceSize: Qt.size(44, 44)
                opacity: 0.8
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: root.box.ReportQuestion()
                }
            }
        }
        PersianTextLabel {
            id: question
            width: parent.width
            height: Math.max(implicitHeight, 46)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            persianText: root.box ? root.box.questionText : ""
            color: Theme.text
            font.pixelSize: 17
            font.weight: Font.Bold
            lineHeight: 1.15
        }
        MatchTimerBar {
            id: timerBar
            width: parent.width
            visible: root.box ? root.box.answering : false
            timer: root.box ? root.box.timer : null
        }
        Repeater {
            model: root.box ? root.box.choices : []
            MatchAnswerButton {
                objectName: "answerButton" + index
                button: modelData
                letter: ["الف", "ب", "ج", "د"][index]
                width: column.width
                height: column.answerHeight
            }
        }
    }
}
