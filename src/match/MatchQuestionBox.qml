import QtQuick
import Dana
import Dana.Engine

// The question of the turn: category, difficulty, report button, countdown and four answers.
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

        Item {
            width: parent.width
            height: 28
            Rectangle {
                id: category
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 26
                width: categoryText.implicitWidth + difficulty.width + 30
                radius: 13
                color: Theme.primarySoft
                PersianTextLabel {
                    id: categoryText
                    anchors.left: parent.left
                    anchors.leftMargin: 12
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
                height: 44
            }
        }
    }
}
