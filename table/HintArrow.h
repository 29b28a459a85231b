#pragma once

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

    // Makes the arrow as a child of `parent` and gives its object.
    static Platform::SceneObject* Build(Platform::Scene& scene, Platform::SceneObject& parent,
                                        QVector3D from, QVector3D to, float unit, int sortingOrder);
};

} // namespace Felt
