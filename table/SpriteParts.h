#pragma once

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace Felt {

// A card's or pile's sprite object, from the engine's untyped view reference.
inline Platform::SceneObject* SpriteObjectOf(void* viewObject) {
    return static_cast<Platform::SceneObject*>(viewObject);
}

inline Platform::SpriteRenderer* RendererOf(Platform::SceneObject* o) {
    return o ? o->GetComponent<Platform::SpriteRenderer>() : nullptr;
}

// Every sprite object of the table has two children, made in this order: the back design drawn
// over a face-down card, and the shadow shown while the card is carried.
inline Platform::SpriteRenderer* ChildRendererOf(Platform::SceneObject* o, size_t which) {
    if (!o || o->Children().size() <= which) return nullptr;
    return o->Children()[which]->GetComponent<Platform::SpriteRenderer>();
}
inline Platform::SpriteRenderer* DesignOf(Platform::SceneObject* o) {
    return ChildRendererOf(o, 0);
}
inline Platform::SpriteRenderer* ShadowOf(Platform::SceneObject* o) {
    return ChildRendererOf(o, 1);
}

// The three renderers of one sprite object, looked up once.
struct CardSprite {
    static CardSprite Of(Platform::SceneObject* o) {
        return {o, RendererOf(o), DesignOf(o), ShadowOf(o)};
    }

    // The card's own sprite at `order`, its back design right above it.
    void SetOrder(int order) const {
        if (body) body->sortingOrder = order;
        if (design) design->sortingOrder = order + 1;
    }

    Platform::SceneObject* object;
    Platform::SpriteRenderer* body;
    Platform::SpriteRenderer* design;
    Platform::SpriteRenderer* shadow;
};

} // namespace Felt
