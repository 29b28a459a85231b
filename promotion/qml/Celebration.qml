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
    readonly property bool empty: system.empty
    readonly property real unit: Math.min(width, height) / 720
    property int bursts: 8
    // The paper of the confetti, the palette's gold and cream among three of their own.
    readonly property var paper: [FeltPalette.gold, "#c8323c", FeltPalette.title, "#3c78c8",
        "#58b05a"]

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
        // The linter of Qt 6.4 misses the ids of the file inside a delegate, where they are seen.
        // qmllint disable unqualified
        delegate: Rectangle {
            width: (10 + Math.random() * 8) * root.unit
            height: (6 + Math.random() * 6) * root.unit
            rotation: Math.random() * 360
            color: root.paper[Math.floor(Math.random() * root.paper.length)]
        }
        // qmllint enable unqualified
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

    Timer {
        id: timer
        interval: 700
        repeat: true
        running: root.visible && root.bursts > 0
        triggeredOnStart: true
        onTriggered: {
            emitter.x = Math.random() * (root.width - emitter.width)
            emitter.y = root.height * (0.05 + Math.random() * 0.2)
            emitter.burst(36)
            root.bursts -= 1
        }
    }
}
