#include "table/HintArrow.h"

#include "platform/Color.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "table/CardMotion.h"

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

float HintArrow::PartShare(int i, int n) {
    return float(i) / float(n - 1) * reach;
}

Platform::SceneObject* HintArrow::Build(Platform::Scene& scene, Platform::SceneObject& parent,
                                        QVector3D from, QVector3D to, float unit,
                                        int sortingOrder) {
    Platform::SceneObject* line = scene.CreateObject(QStringLiteral("line"), &parent);
    const QVector3D direction = to - from;
    const int n = PartCount(QVector2D(direction.x(), direction.y()).length(), unit);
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
