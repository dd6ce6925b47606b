import QtQuick
import Dana

// The menu's moving scenery on its own, at phone size (a look at the pictures and the routines,
// not one of the app's scenes): the sky with a turning sun, drifting clouds, the skyline, and the
// road with a far lane of small cars driving left and a near lane driving right.
Item {
    id: root
    width: 405
    height: 720

    readonly property alias scenery: scenery
    readonly property alias cloudLayer: cloudLayer
    readonly property alias farLane: farLane
    readonly property alias nearLane: nearLane

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#9FD3E6" }
            GradientStop { position: 0.55; color: "#E3F1EE" }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }

    Item {
        id: sun
        x: 28
        y: 64
        width: 104
        height: 104

        Repeater {
            model: 12
            Rectangle {
                x: sun.width / 2 - 3
                y: 0
                width: 6
                height: 18
                radius: 3
                color: "#F4C35F"
                transform: Rotation { origin.x: 3; origin.y: sun.height / 2; angle: index * 30 }
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 58
            height: 58
            radius: 29
            color: "#F7D27A"
            border.color: "#F4C35F"
            border.width: 3
        }
        RotateElement { speed: 2; rotateDelay: 0.05 }
    }

    Item {
        id: cloudLayer
        anchors.fill: parent

        ElementView {
            id: placedCloud1
            x: 196; y: 46; width: 150; height: 75
            Image { anchors.fill: parent; source: scenery.image("cloud-1"); sourceSize: Qt.size(width, height) }
        }
        ElementView {
            id: placedCloud2
            x: 36; y: 214; width: 112; height: 60
            Image { anchors.fill: parent; source: scenery.image("cloud-2"); sourceSize: Qt.size(width, height) }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 250
        spacing: -22

        OutlinedText {
            anchors.horizontalCenter: parent.horizontalCenter
            persianText: "دانا"
            fontSize: 72
            fontStyle: OutlinedText.Bold
            vertexColor: "white"
            outlineColor: Theme.primary
            outlineMargin: Qt.point(3, 4)
            textHorizontalAlignment: OutlinedText.Center
        }
        OutlinedText {
            anchors.horizontalCenter: parent.horizontalCenter
            persianText: "مسابقهٔ دانستنی‌ها"
            fontSize: 22
            vertexColor: Theme.primary
            outlineColor: "white"
            outlineMargin: Qt.point(1, 2)
            textHorizontalAlignment: OutlinedText.Center
        }
    }

    Image {
        id: skyline
        y: road.y - height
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
        y: root.height - height
        width: parent.width
        height: 130
        source: scenery.image("road")
        sourceSize: Qt.size(800, 130)
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignLeft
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
        minMaxHeight: Qt.vector2d(24, 250)
        startEndClouds: Qt.vector2d(-200, 420)
        cloudSpeed: 14
        delayBetweenCloudCreation: 7

        carTemplates: [carRed, carBlue, carTaxi, carVan]
        farLaneParent: farLane
        farLaneStartEndPosX: Qt.vector2d(420, -140)
        farLaneCarSpeed: -60
        farLaneDelayMinMax: Qt.vector2d(2.5, 5.5)
        farLaneScale: 0.7
        xAxisScaleFar: -1
        playFarSfxDelay: 1.5
        nearLaneParent: nearLane
        nearLaneStartEndPosX: Qt.vector2d(-140, 420)
        nearLaneCarSpeed: 95
        nearLaneDelayMinMax: Qt.vector2d(3, 6.5)
        nearLaneScale: 1
        xAxisScaleNear: 1
        playNearSfxDelay: 1
    }
}
