import QtQuick
import Dana
import Dana.Engine

// The results over the board: the local place as a cup and a title, a row per team by rank,
// the rewards counting up, and the way back to the menu.
Item {
    id: root

    property var results

    visible: results ? results.shown : false

    Rectangle {
        anchors.fill: parent
        color: "#C015262A"
        MouseArea { anchors.fill: parent }
    }

    // The projectors behind the cup, for the first three places.
    Repeater {
        model: 2
        Rectangle {
            visible: root.results ? root.results.projectorsShown : false
            width: 90
            height: 360
            x: root.width / 2 - width / 2 + (index === 0 ? -70 : 70)
            y: -80
            rotation: index === 0 ? -24 : 24
            transformOrigin: Item.Top
            opacity: 0.5
            gradient: Gradient {
                GradientStop { position: 0; color: "#00FFF3B8" }
                GradientStop { position: 0.5; color: "#66FFF3B8" }
                GradientStop { position: 1; color: "#00FFF3B8" }
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "resultsPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 26
        width: parent.width - 32
        // Laid out for four rows; a viewer's panel is shorter by the rewards block.
        readonly property real laidOutHeight: 528
        height: root.results && root.results.panelHeight > 0 ? root.results.panelHeight : laidOutHeight
        radius: Theme.radius
        color: Theme.surface
        Component.onCompleted: {
            root.results.originalSize = laidOutHeight
            root.results.rewardsHeight = rewards.height + 12
        }

        Image {
            id: cup
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: -44
            width: 112
            height: 112
            source: MatchArt.image("cup-" + (root.results && root.results.cup > 0 ? root.results.cup : 1))
            sourceSize: Qt.size(224, 224)
            SequentialAnimation on rotation {
                running: root.visible && root.results && root.results.cupEffect
                loops: Animation.Infinite
                NumberAnimation { from: -4; to: 4; duration: 900; easing.type: Easing.InOutSine }
                NumberAnimation { from: 4; to: -4; duration: 900; easing.type: Easing.InOutSine }
            }
        }

        Column {
            anchors.top: parent.top
            anchors.topMargin: 76
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 18
            spacing: 10

            PersianTextLabel {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                persianText: root.results ? root.results.title : ""
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Black
            }
            Repeater {
                model: root.results ? root.results.rows : []
                Rectangle {
                    id: row
                    required property var modelData
                    width: parent.width
                    height: 56
                    radius: 14
                    color: MatchArt.teamTint(modelData.teamColor)
                    border.color: MatchArt.teamColor(modelData.teamColor)
                    border.width: 1.5
                    Rectangle {
                        id: rank
                        width: 30
                        height: 30
                        radius: 15
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        color: MatchArt.teamColor(row.modelData.teamColor)
                        PersianTextLabel {
                            anchors.centerIn: parent
                            persianText: row.modelData.rankText
                            color: Theme.textOnPrimary
                            font.pixelSize: 15
                            font.weight: Font.Black
                        }
                    }
                    Row {
                        anchors.left: rank.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Repeater {
                            model: row.modelData.players
                            Row {
                                spacing: 6
                                AvatarView {
                                    width: 36
                                    height: 36
                                    avatarId: modelData.avatarId
                                }
                                PersianTextLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: row.modelData.slotCount > 1 ? 70 : 170
                                    elide: Text.ElideRight
                                    persianText: modelData.displayName
                                    color: modelData.isLocal ? Theme.primary : Theme.text
                                    font.pixelSize: 14
                                    font.weight: modelData.isLocal ? Font.Black : Font.DemiBold
                                }
                            }
                        }
                    }
                    PersianTextLabel {
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        persianText: row.modelData.scoreText
                        color: MatchArt.teamColor(row.modelData.teamColor)
                        font.pixelSize: 20
                        font.weight: Font.Black
                    }
                }
            }
        }

        Row {
            id: rewards
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: back.top
            anchors.bottomMargin: 16
            spacing: 26
            visible: root.results ? root.results.rewardsShown : false
            Repeater {
                // A fixed model: the counting texts are bound in the delegate, so the chips are
                // not rebuilt on every step of the count.
                model: ["coin", "star"]
                Rectangle {
                    width: 120
                    height: 44
                    radius: 22
                    color: Theme.surfaceSoft
                    border.color: Theme.backgroundDeep
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        Image {
                            width: 26
                            height: 26
                            anchors.verticalCenter: parent.verticalCenter
                            source: MatchArt.image(modelData)
                            sourceSize: Qt.size(52, 52)
                        }
                        PersianTextLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            persianText: !root.results ? "" : index === 0 ? root.results.coinPrize : root.results.scorePrize
                            color: Theme.text
                            font.pixelSize: 19
                            font.weight: Font.Black
                        }
                    }
                }
            }
        }

        DanaButton {
            id: back
            objectName: "returnToMenuBtn"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            width: parent.width - 60
            text: Strings.revision, Strings.get("SharedGame_UI", "RETURN_TO_MENU")
            onClicked: root.results.LoadMenu()
        }
    }
}
