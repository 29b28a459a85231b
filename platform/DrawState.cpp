/*
 * Flattens the view, the camera and the scene's draw list into plain entries and compares them
 * with those of the previous call. Order counts, so two sprites trading places is a change too.
 */
#include "platform/DrawState.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace Platform {

bool DrawState::Changed(const Scene* scene, QSizeF viewSize) {
    now.clear();
    // The first entry is the view itself: its size and the camera.
    Entry view;
    view.rect = {int(viewSize.width()), int(viewSize.height()), 0, 0};
    if (const Camera* cam = scene ? scene->MainCamera() : nullptr) {
        QMatrix4x4 eye = cam->Object().WorldMatrix();
        std::copy_n(eye.constData(), 16, view.matrix.begin());
        view.color = {cam->orthographicSize, 0, 0, 0};
        view.renderer = cam;
    }
    now.push_back(view);
    if (scene)
        for (const SpriteRenderer* r : scene->DrawList()) {
            Entry e;
            e.renderer = r;
            e.sprite = r->sprite.get();
            // The key changes when the pixels do, so a repainted image is noticed without
            // comparing pixels.
            e.image = r->sprite->image.cacheKey();
            const QRect& rc = r->sprite->rect;
            e.rect = {rc.x(), rc.y(), rc.width(), rc.height()};
            e.color = {r->color.r, r->color.g, r->color.b, r->color.a};
            e.order = r->sortingOrder;
            QMatrix4x4 m = r->Object().WorldMatrix();
            std::copy_n(m.constData(), 16, e.matrix.begin());
            now.push_back(e);
        }
    // The first call has nothing to compare with and reports a change.
    bool changed = !taken || now != last;
    taken = true;
    // Swapping keeps both buffers' memory for the next call.
    std::swap(now, last);
    return changed;
}

} // namespace Platform
