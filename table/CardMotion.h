#pragma once

#include <QQuaternion>
#include <QVector2D>

#include <cmath>

// The rules by which cards travel across the table, one fixed step at a time. Distances are in
// world units; `unit` is the table's unit of card offsets (its orthoScale).
namespace Felt::CardMotion {

// The first card visited in a step may move this far.
inline constexpr float startSpeed = 0.4f;
// A card farther away than this covers a share of the remaining way.
inline constexpr float farDistance = 1.0f;
inline constexpr float farShare = 0.3f;
// Every card moves at half the speed it is given: a far card thus covers 15 % of the way per
// step, and a card in its last unit moves at most half as fast as the card visited before it.
inline constexpr float speedHalving = 0.5f;
// A card this close to its place (in units) jumps there.
inline constexpr float snapDistance = 0.2f;
// A travelling card leans towards a point this far (in units) below where it was, so it tilts
// into the direction it moves rather than turning on the spot.
inline constexpr float leanPivotDepth = 2.0f;
// Turns follow their aim by this share per step, so cards swing instead of snapping round.
inline constexpr float turnShare = 0.15f;

// The shadow of a carried card, offset down and to the right (in units).
inline constexpr float shadowOffset = 0.05f;

// A selected card lifts up and to the left (in units), a quarter of the way per step.
inline constexpr float liftOffset = 0.2f;
inline constexpr float liftShare = 0.25f;
// A card of a carried run hangs this far (in units) below the card under it: looser than a
// fan's strip, so each card of the run can be read while it moves.
inline constexpr float runGap = 0.645f;
// With fancy dragging a follower closes half the way per step, so the run trails behind.
inline constexpr float trailShare = 0.5f;

// The speed of the next card of a settling step, given the speed carried from the card before
// and this card's distance to its place. The result is also what the next card is given.
inline float SettleSpeed(float carried, float distance) {
    float speed = carried;
    if (distance > farDistance)
        speed = farShare * distance;
    else if (speed > distance)
        speed = distance;
    return speed * speedHalving;
}

// The rotation (degrees about the depth axis) that turns a sprite's up direction along `v`.
inline float PointingAngle(QVector2D v) {
    constexpr float radToDeg = 57.29578f;
    constexpr float upFromXAxis = 90;
    return std::atan2(v.y(), v.x()) * radToDeg - upFromXAxis;
}

inline QQuaternion AboutDepthAxis(float degrees) {
    return QQuaternion::fromAxisAndAngle(0, 0, 1, degrees);
}

} // namespace Felt::CardMotion
