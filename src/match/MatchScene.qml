import QtQuick
import Dana
import Dana.Engine

// The match board: the seats around the table, the team scores and viewer counter on top,
// the category panel or the question in the middle, the players' controls at the bottom and
// the results over everything. GameManager (C++) drives every part of it.
Item {
    id: scene

    readonly property alias manager: manager
    readonly property var board: manager.view
    readonly property real footerHeight: manager.footerShown ? 78 : 0
    readonly property real seatTop: 58
    readonly property real stageTop: 178
    readonly property bool eightPlayers: board.playerCount === 8

    GameManager {
        id: manager
    }
    Component.onCompleted: manager.start()

    function tr(table, key, args) {
        return Strings.revision, Strings.get(table, key, args || [])
    }
    // Screen spots of the four seats: the local side at the bottom, the others around the
    // table in turn order (clockwise: bottom, left, top, right).
    // With eight players team-mates share a seat side by side, and the three other seats make
    // one row across the top.
    function seatX(seat, indexInSeat, w) {
        var cx
        if (eightPlayers)
            cx = seat === 0 || seat === 2 ? width / 2 : seat === 1 ? 70 : width - 70
        else
            cx = seat === 0 || seat === 2 ? width / 2 : seat === 1 ? 50 : width - 50
        if (eightPlayers)
            cx += (indexInSeat === 0 ? 1 : -1) * (w / 2 + 1)
        return cx - w / 2
    }
    function seatY(seat, indexInSeat, h) {
        if (seat === 0)
            return height - footerHeight - h - 8
        return seat === 2 ? seatTop : seatTop + (eightPlayers ? 16 : 26)
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#EAF2EF" }
            GradientStop { position: 1; color: Theme.backgroundDeep }
        }
    }
    // The table.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 96
        width: parent.width - 44
        height: parent.height - y - scene.footerHeight - 58
        radius: 48
        color: "#DCEBE8"
        border.color: "#C3DAD5"
        border.width: 2
    }

    // --- Top bar: leave, team scores, viewers
    Rectangle {
        id: exitButton
        objectName: "exitButton"
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 10
        width: 38
        height: 38
        radius: 19
        color: Theme.primary
        Image {
            anchors.centerIn: parent
            width: 20
            height: 20
            source: MatchArt.image("exit")
            sourceSize: Qt.size(40, 40)
            mirror: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: manager.OpenExitPopup()
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        spacing: 6
        Repeater {
            model: board.teamScores
            MatchTeamScore {
                entry: modelData
                visible: modelData.present
            }
        }
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 14
        visible: board.spectatorsShown
        height: 30
        width: viewers.implicitWidth + 40
        radius: 15
        color: "#5C6A6E"
        Image {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: MatchArt.image("viewers")
            sourceSize: Qt.size(40, 40)
        }
        Text {
            id: viewers
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: board.spectatorsCount
            color: Theme.textOnPrimary
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }

    // --- Seats
    Repeater {
        model: board.players
        MatchSeat {
            item: modelData
            avatarSize: scene.eightPlayers ? 36 : 58
            x: scene.seatX(modelData.seat, modelData.indexInSeat, width)
            y: scene.seatY(modelData.seat, modelData.indexInSeat, height)
        }
    }

    // --- Stage: what the phase shows
    Item {
        id: stage
        x: 16
        y: scene.stageTop
        width: parent.width - 32
        height: parent.height - y - scene.footerHeight - 124

        Column {
            anchors.centerIn: parent
            spacing: 12
            visible: !board.categoryPanel.shown && !board.questionBox.shown
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: manager.phase === "ShowingTurnDirection"
                width: 72
                height: 72
                source: MatchArt.image(board.turnDirection === 0 ? "turn-clockwise" : "turn-counterclockwise")
                sourceSize: Qt.size(144, 144)
                RotationAnimation on rotation {
                    running: manager.phase === "ShowingTurnDirection"
                    loops: Animation.Infinite
                    from: 0
                    to: board.turnDirection === 0 ? 360 : -360
                    duration: 2400
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: manager.phase === "ShowingTeamTurnStart"
                width: 64
                height: 64
                radius: 32
                color: MatchArt.teamColor(manager.currentTeamTurn)
                Image {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    source: MatchArt.image("star-white")
                    sourceSize: Qt.size(68, 68)
                }
            }
            PersianTextLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                width: stage.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.text
                font.pixelSize: 20
                font.weight: Font.Black
                persianText: {
                    if (manager.phase === "ShowingTurnDirection")
                        return scene.tr("SharedGame_UI", "TURN_ORDER")
                    if (manager.phase === "ShowingTeamTurnStart")
                        return manager.isMyTurn ? scene.tr("SharedGame_UI", "YOUR_TURN")
                                                : scene.tr(scene.teamTable, "TURN_OF",
                                                           [scene.teamName(manager.currentTeamTurn)])
                    return scene.tr("SharedGame_UI", "WAITING_FOR_START")
                }
            }
        }

        MatchCategoryPanel {
            anchors.fill: parent
            panel: board.categoryPanel
            myTurn: manager.isMyTurn
        }
        MatchQuestionBox {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: -8
            height: parent.height + 8
            box: board.questionBox
        }
    }
    function teamName(team) {
        var keys = ["", "TEAM_GREEN", "TEAM_BLUE", "TEAM_RED", "TEAM_YELLOW"]
        if (team < 1 || team > 4)
            return ""
        return tr(teamTable, keys[team])
    }
    readonly property string teamTable: manager.matchKind === 2 ? "SharedGame_UI" : "Solo_Game_Ui"

    // --- Footer: the players' controls
    Rectangle {
        id: footer
        visible: manager.footerShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: scene.footerHeight
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.backgroundDeep
        }

        MatchPowerupBar {
            anchors.fill: parent
            view: board
            opacity: board.powerupsShown ? 1 : 0
            visible: opacity > 0
            anchors.topMargin: board.powerupsShown ? 0 : 30
            Behavior on opacity { NumberAnimation { duration: 250 } }
            Behavior on anchors.topMargin { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
        // Chat and push-to-talk: their screens come later.
        Row {
            anchors.centerIn: parent
            spacing: 28
            visible: !board.powerupsShown
            Repeater {
                model: ["chat", "mic"]
                Rectangle {
                    width: 50
                    height: 50
                    radius: 25
                    color: (index === 0 ? board.chatButtonInteractable : board.microphoneEnabled) ? Theme.primary : "#A9B7B5"
                    Image {
                        anchors.centerIn: parent
                        width: 26
                        height: 26
                        source: MatchArt.image(modelData)
                        sourceSize: Qt.size(52, 52)
                    }
                }
            }
        }
    }

    MatchResults {
        anchors.fill: parent
        results: board.results
    }
}
