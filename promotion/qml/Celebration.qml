import QtQuick
import QtQuick.Particles

// Confetti over the win screen: bursts from the top at random places. The live particles'
// remaining lifetimes are reported in `lifetimes`, so the scene code can sound each burst.
Item {
    id: root
    objectName: "Celebration"
    anchors.fill: parent
    // Behind the words and buttons of the screen, above its background.
    z: -1
    property var lifetimes: []
    readonly property bool empty: !fall || fall.empty
    readonly property real unit: Math.min(width, height) / 720
    property int bursts: 8
    // The paper of the confetti, the palette's gold and cream among three of their own.
    readonly property var paper: [FeltPalette.gold, "#c8323c", FeltPalette.title, "#3c78c8",
        "#58b05a"]

    // While they exist, the particle painters ask for a new frame in every frame, confetti or
    // none: they live in `fall`, which goes once the last burst has come down.
    property bool falling: true
    readonly property var fall: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: root.falling
        // qmllint disable unqualified
        sourceComponent: Item {
            readonly property alias empty: system.empty
            readonly property alias emitter: emitter

            ParticleSystem { id: system }

            Emitter {
                id: emitter
                system: system
                enabled: false
                width: root.width * 0.2
                height: 10
                lifeSpan: 2600
                lifeSpanVariation: 500
                size: 18 * root.unit
                velocity: AngleDirection {
                    angle: 90
                    angleVariation: 50
                    magnitude: 260 * root.unit
                    magnitudeVariation: 160 * root.unit
                }
                acceleration: PointDirection { y: 240 * root.unit }
            }

            ItemParticle {
                system: system
                delegate: Rectangle {
                    width: (10 + Math.random() * 8) * root.unit
                    height: (6 + Math.random() * 6) * root.unit
                    rotation: Math.random() * 360
                    color: root.paper[Math.floor(Math.random() * root.paper.length)]
                }
            }

            Affector {
                system: system
                onAffectParticles: (particles, dt) => {
                    let left = new Array(particles.length)
                    for (let i = 0; i < particles.length; ++i)
                        left[i] = particles[i].lifeLeft()
                    root.lifetimes = left
                }
            }
        }
        // qmllint enable unqualified
    }

    // The longest a particle lives, after the last burst.
    Timer {
        interval: 3200
        running: root.falling && root.bursts <= 0
        onTriggered: {
            root.falling = false
            root.lifetimes = []
        }
    }

    Timer {
        id: timer
        interval: 700
        repeat: true
        running: root.visible && root.bursts > 0 && root.fall !== null
        triggeredOnStart: true
        onTriggered: {
            const emitter = root.fall.emitter
            emitter.x = Math.random() * (root.width - emitter.width)
            emitter.y = root.height * (0.05 + Math.random() * 0.2)
            emitter.burst(36)
            root.bursts -= 1
        }
    }
}
