import QtQuick
import Dana

// The moving scenery behind the menu's panels: the sky with a turning sun, drifting clouds, the
// skyline and the road with a far lane of small cars driving left and a near lane driving right.
// `groundLevel` is where the road's lower edge sits (the bottom bar covers what lies below).
Item {
    id: root

    property real groundLevel: height
    readonly property alias scenery: scenery

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#8CCBE0" }
            GradientStop { position: 0.5; color: "#D6ECEB" }
            GradientStop { position: 0.78; color: "#EEF3EC" }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }

    Item {
        id: sun
        x: root.width - width - 14
        y: root.groundLevel - 358
        width: 92
        height: 92
        opacity: 0.9

        Repeater {
            model: 12
            Rectangle {
                x: sun.width / 2 - 3
                y: 0
                width: 6
                height: 16
                radius: 3
                color: "#F4C35F"
                transform: Rotation { origin.x: 3; origin.y: sun.height / 2; angle: index * 30 }
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 52
            height: 52
            radius: 26
            color: "#F7D27A"
            border.color: "#F4C35F"
            border.width: 3
        }
        RotateElement { speed: 2; rotateDelay: 0.05 }
    }

    Item {
        id: cloudLayer
        anchors.fill: parent

        Cloud { id: placedCloud1; x: 212; y: 128; width: 150; height: 75; picture: scenery.image("cloud-1") }
        Cloud { id: placedCloud2; x: 18; y: 262; width: 112; height: 60; picture: scenery.image("cloud-2") }
    }

    Image {
        id: skyline
        y: road.y - height + 2
        width: parent.width
        height: 170
        source: scenery.image("skyline")
        sourceSize: Qt.size(618, 170)
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignBottom
    }

    Image {
        id: road
        y: root.groundLevel - height
        width: parent.width
        height: 130
        source: scenery.image("road")
        sourceSize: Qt.size(800, 130)
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignLeft
    }
    Rectangle {
        anchors.top: road.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: "#5B6467"
    }

    // Cars stand on a 60-unit box with their wheels at its bottom; the far lane's are shrunk
    // about their centre, so that lane's box sits a little lower.
    Item { id: farLane; y: road.y + 13; width: root.width; height: 60 }
    Item { id: nearLane; y: road.y + 54; width: root.width; height: 60 }

    component Cloud: ElementView {
        id: cloud
        property url picture
        Image { anchors.fill: parent; source: cloud.picture; sourceSize: Qt.size(width, height) }
    }
    component Car: ElementView {
        id: car
        property url picture
        property real pictureHeight: 54
        height: 60
        Image {
            anchors.bottom: parent.bottom
            width: car.width
            height: car.pictureHeight
            source: car.picture
            sourceSize: Qt.size(width, height)
        }
    }

    Component { id: cloud1; Cloud { picture: scenery.image("cloud-1"); width: 160; height: 80 } }
    Component { id: cloud2; Cloud { picture: scenery.image("cloud-2"); width: 120; height: 64 } }
    Component { id: cloud3; Cloud { picture: scenery.image("cloud-3"); width: 190; height: 76 } }
    Component { id: carRed; Car { picture: scenery.image("car-red"); width: 120 } }
    Component { id: carBlue; Car { picture: scenery.image("car-blue"); width: 105 } }
    Component { id: carTaxi; Car { picture: scenery.image("car-taxi"); width: 120; pictureHeight: 60 } }
    Component { id: carVan; Car { picture: scenery.image("car-van"); width: 124; pictureHeight: 60 } }

    EnvironmentAnimation {
        id: scenery
        cloudTemplates: [cloud1, cloud2, cloud3]
        placedClouds: [placedCloud1, placedCloud2]
        cloudsParent: cloudLayer
        minMaxHeight: Qt.vector2d(96, 300)
        startEndClouds: Qt.vector2d(-200, root.width + 20)
        cloudSpeed: 14
        delayBetweenCloudCreation: 7

        carTemplates: [carRed, carBlue, carTaxi, carVan]
        farLaneParent: farLane
        farLaneStartEndPosX: Qt.vector2d(root.width + 20, -140)
        farLaneCarSpeed: -60
        farLaneDelayMinMax: Qt.vector2d(2.5, 5.5)
        farLaneScale: 0.7
        xAxisScaleFar: -1
        playFarSfxDelay: 1.5
        nearLaneParent: nearLane
        nearLaneStartEndPosX: Qt.vector2d(-140, root.width + 20)
        nearLaneCarSpeed: 95
        nearLaneDelayMinMax: Qt.vector2d(3, 6.5)
        nearLaneScale: 1
        xAxisScaleNear: 1
        playNearSfxDelay: 1
    }
}
