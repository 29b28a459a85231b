#pragma once

#include <QSizeF>
#include <QVector3D>

namespace Platform {
class Scene;
class SceneObject;
} // namespace Platform

namespace Felt {

// The hint arrow: a row of arrow sprites from a card towards where it may go, each turned to
// point along the move. One object named "line" with the parts "line0" to "line3" below it.
class HintArrow {
public:
    static constexpr int maxParts = 4;

    // How many parts an arrow between places `distance` apart gets; `unit` is the table's unit
    // of card offsets. None for places closer than 4/3 units: the cards nearly touch.
    static int PartCount(float distance, float unit);
    // Where part `i` of `n` lies, as a share of the way from the card to the target.
    static float PartShare(int i, int n);

    // The ends of an arrow from the card at `from` to the card at `to`, both `card` in size,
    // whose parts (`part` across) cover neither card: along the line between them when it
    // leaves room, else beside both, parallel to that line, on the side nearer the table's
    // middle (so a card right below another, as on a phone held upright, keeps its face).
    struct Path {
        QVector3D from;
        QVector3D to;
        bool beside = false;
    };
    static Path ClearPath(QVector3D from, QVector3D to, QSizeF card, float part);
    // World width of one part for the table's `unit`.
    static float PartSize(float unit);

    // Makes the arrow as a child of `parent` and gives its object. With `atLeastTwo` an arrow
    // between close places still gets two parts.
    static Platform::SceneObject* Build(Platform::Scene& scene, Platform::SceneObject& parent,
                                        QVector3D from, QVector3D to, float unit, int sortingOrder,
                                        bool atLeastTwo = false);
};

} // namespace Felt
