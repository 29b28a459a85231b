#include "table/HintArrow.h"

#include "platform/Color.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "table/CardMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Felt {

namespace {

const Platform::Color hintColor{1, 0.92156863f, 0.015686275f, 1};
// Parts per unit of distance: one part every 4/3 units.
constexpr float partsPerUnit = 0.75f;
// A single part could not show a direction: an arrow has at least two.
constexpr int leastParts = 2;
// The last part stops just short of the target, so it does not cover the card it points at.
constexpr float reach = 0.98f;
// Sprites made for a camera of half-height 5 draw at 100 pixels per unit; the arrow is one,
// scaled by the table's unit like every other offset of the table.
constexpr double arrowPixelsPerUnit = 100;

// Loaded once for the run of the application: the arrow picture never changes.
Platform::SpritePtr _arrowSprite() {
    static const Platform::SpritePtr arrow = [] {
        Platform::SpritePtr loaded =
            Platform::Resources::LoadSprite(QStringLiteral("sprites/hintArrow"));
        if (!loaded) return Platform::SpritePtr();
        auto scaled = std::make_shared<Platform::Sprite>(*loaded);
        scaled->pixelsPerUnit = arrowPixelsPerUnit;
        return Platform::SpritePtr(scaled);
    }();
    return arrow;
}

} // namespace

int HintArrow::PartCount(float distance, float unit) {
    int n = int(distance / unit * partsPerUnit);
    if (n == 1) n = leastParts;
    return n > maxParts ? maxParts : n;
}

float HintArrow::PartSize(float unit) {
    Platform::SpritePtr arrow = _arrowSprite();
    return arrow ? float(arrow->Size().width()) * unit : unit;
}

HintArrow::Path HintArrow::ClearPath(QVector3D from, QVector3D to, QSizeF card, float part) {
    const QVector2D d(to - from);
    const float length = d.length();
    if (length <= 0) return {from, to};
    const QVector2D u = d / length;
    const float hx = float(card.width()) / 2;
    const float hy = float(card.height()) / 2;
    const float inf = std::numeric_limits<float>::infinity();
    // How far the line runs inside a card from its centre.
    const float inside =
        std::min(u.x() != 0 ? hx / std::abs(u.x()) : inf, u.y() != 0 ? hy / std::abs(u.y()) : inf);
    // A part's half beyond the card, and a little air between them.
    const float clear = part * 0.6f;
    const float end = inside + clear;
    if (length - 2 * end >= part * 0.5f) {
        const QVector3D step(u.x(), u.y(), 0);
        return {from + step * end, to - step * end};
    }
    // Beside the cards: as far off the line as a card reaches that way, and the part's room.
    QVector2D n(-u.y(), u.x());
    const float off = std::abs(n.x()) * hx + std::abs(n.y()) * hy + clear;
    const QVector2D middle = QVector2D(from + to) * 0.5f;
    if ((middle + n * off).lengthSquared() > (middle - n * off).lengthSquared()) n = -n;
    const QVector3D shift(n.x() * off, n.y() * off, 0);
    return {from + shift, to + shift, true};
}

float HintArrow::PartShare(int i, int n) {
    return float(i) / float(n - 1) * reach;
}

Platform::SceneObject* HintArrow::Build(Platform::Scene& scene, Platform::SceneObject& parent,
                                        QVector3D from, QVector3D to, float unit, int sortingOrder,
                                        bool atLeastTwo) {
    Platform::SceneObject* line = scene.CreateObject(QStringLiteral("line"), &parent);
    const QVector3D direction = to - from;
    int n = PartCount(QVector2D(direction.x(), direction.y()).length(), unit);
    if (atLeastTwo) n = std::max(n, leastParts);
    const float angle = CardMotion::PointingAngle(QVector2D(direction.x(), direction.y()));
    for (int i = 0; i < n; ++i) {
        Platform::SceneObject* part =
            scene.CreateObject(QStringLiteral("line") + QString::number(i), line);
        auto* r = part->AddComponent<Platform::SpriteRenderer>();
        r->sprite = _arrowSprite();
        r->sortingOrder = sortingOrder;
        r->color = hintColor;
        part->localScale = QVector3D(unit, unit, unit);
        part->SetPosition(from + direction * PartShare(i, n));
        part->SetLocalAngle(angle);
    }
    return line;
}

} // namespace Felt
