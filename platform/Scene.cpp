/*
 * Keeps the objects of a screen and drives their components through one flat list of raw pointers
 * in creation order. The objects own the components; the list lets each pass reach them without
 * walking the tree. RunFrame and RunFixedStep first start what is waiting, then go by index, since
 * callbacks may add components. Destroying only sets flags; FlushDestroyed later runs the final
 * callbacks and frees the memory.
 */
#include "platform/Scene.h"

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace Platform {

Scene::Scene(Runtime& rt, QString n) : runtime(&rt), name(std::move(n)) {}

// The final callbacks run while the objects still exist, as ActiveInHierarchy walks up through the
// owners' parents; only then are the lists cleared.
Scene::~Scene() {
    tearingDown = true;
    for (Component* c : components) {
        if (c->finalized) continue;
        c->finalized = true;
        if (c->awoken && c->enabled && c->owner->ActiveInHierarchy()) c->OnDisable();
        if (c->awoken) c->OnDestroy();
        c->destroyed = true;
    }
    components.clear();
    objects.clear();
}

const Time& Scene::GetTime() const {
    return runtime->GetTime();
}

SceneObject* Scene::CreateObject(const QString& objectName, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, objectName, nextSerial++));
    SceneObject* o = objects.back().get();
    if (parent) o->SetParent(parent);
    return o;
}

SceneObject* Scene::Find(const QString& objectName) const {
    for (const auto& o : objects)
        if (!o->IsDestroyed() && o->name == objectName) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects)
        if (!o->Parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

Camera* Scene::MainCamera() const {
    if (SceneObject* o = Find("Main Camera"))
        if (auto* cam = o->GetComponent<Camera>()) return cam;
    auto cams = FindComponents<Camera>();
    return cams.empty() ? nullptr : cams.front();
}

std::vector<SpriteRenderer*> Scene::DrawList() const {
    std::vector<SpriteRenderer*> list;
    for (Component* c : components) {
        auto* r = dynamic_cast<SpriteRenderer*>(c);
        // Fully transparent sprites (a faded-in overlay) would only cost a blend of the screen.
        if (r && r->sprite && r->color.a > 0 && r->IsActiveAndEnabled() &&
            !r->Object().IsDestroyed())
            list.push_back(r);
    }
    // Components are registered in creation order, so a stable sort keeps ties in that order.
    std::stable_sort(list.begin(), list.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         // With orders 2, 0, 2, 0 for A, B, C, D the result is B, D, A, C.
                         return a->sortingOrder < b->sortingOrder;
                     });
    return list;
}

QQuickItem* Scene::FindWidget(const QString& objectName) const {
    if (!widgetRoot) return nullptr;
    if (widgetRoot->objectName() == objectName) return widgetRoot;
    std::vector<QQuickItem*> pending{widgetRoot};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == objectName) return child;
            // The stack takes the last sibling first, so of two equally deep widgets sharing a
            // name, the one under the later sibling wins.
            pending.push_back(child);
        }
    }
    // An item can have its QObject parent in this tree but its visual parent elsewhere; the walk
    // above misses it, findChild does not.
    return widgetRoot->findChild<QQuickItem*>(objectName);
}

QVariant Scene::Preset(const char* property, const QVariant& fallback) const {
    if (!widgetRoot) return fallback;
    QVariant v = widgetRoot->property(property);
    return v.isValid() ? v : fallback;
}

void Scene::_register(Component* c) {
    components.push_back(c);
}

void Scene::RunStarts() {
    // Components added by a Start are started in the same pass.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // A skipped component stays unstarted and is tried again in later passes, until it is
        // active and enabled.
        if (c->started || !c->awoken || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

void Scene::RunFixedStep() {
    RunStarts();
    // The count is taken once: components added by a FixedUpdate wait for the next step.
    for (size_t i = 0, n = components.size(); i < n; ++i)
        if (components[i]->started && components[i]->IsActiveAndEnabled())
            components[i]->FixedUpdate();
}

void Scene::RunFrame() {
    RunStarts();
    // One count serves all three loops: if an Update adds a sixth component to five, the sixth
    // gets no LateUpdate this frame.
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i)
        if (components[i]->started && components[i]->IsActiveAndEnabled()) components[i]->Update();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        // Neither enabled nor started is asked for, so the routines of a disabled component go on
        // while its object is active.
        if (!c->IsDestroyed() && c->awoken && c->owner->ActiveInHierarchy()) c->_runRoutines();
    }
    for (size_t i = 0; i < n; ++i)
        if (components[i]->started && components[i]->IsActiveAndEnabled())
            components[i]->LateUpdate();
}

bool Scene::IsBusy() const {
    return std::any_of(components.begin(), components.end(),
                       [](const Component* c) { return c->IsActiveAndEnabled() && c->IsBusy(); });
}

bool Scene::NeedsSteps() const {
    return std::any_of(components.begin(), components.end(), [](const Component* c) {
        if (c->IsDestroyed() || !c->awoken || !c->owner->ActiveInHierarchy()) return false;
        if (c->HasPollingRoutines()) return true;
        if (!c->enabled) return false;
        return !c->started || c->NeedsSteps();
    });
}

double Scene::NextChangeTime() const {
    double next = Component::never;
    for (const Component* c : components) {
        if (c->IsDestroyed() || !c->awoken || !c->owner->ActiveInHierarchy()) continue;
        // With a routine due at 12.5 and a change of the component itself at 9, the result is 9,
        // or 12.5 if the component is disabled.
        next = std::min(next, c->NextRoutineTime());
        if (c->enabled) next = std::min(next, c->NextChangeTime());
    }
    return next;
}

void Scene::FlushDestroyed() {
    std::vector<Component*> dying;
    for (Component* c : components)
        if (c->IsDestroyed() && !c->finalized) dying.push_back(c);
    // An object without components (a group such as the hint arrow) dies on its own.
    if (dying.empty() && std::none_of(objects.begin(), objects.end(),
                                      [](const auto& o) { return o->IsDestroyed(); }))
        return;
    for (Component* c : dying) {
        c->finalized = true;
        // ActiveInHierarchy does not look at the destroyed flag, so a component whose object dies
        // while active still gets OnDisable before OnDestroy.
        if (c->awoken && c->enabled && c->owner->ActiveInHierarchy()) c->OnDisable();
        if (c->awoken) c->OnDestroy();
        c->destroyed = true;
    }
    // The raw pointers go first: the test reads the component, which the next loop frees.
    std::erase_if(components, [](const Component* c) { return c->finalized; });
    for (const auto& o : objects)
        std::erase_if(o->components, [](const auto& c) { return c->finalized; });
    // Must precede the erase below, as it reads parents that may be freed there. Only a surviving
    // parent needs its child list cleaned.
    for (const auto& o : objects)
        if (o->IsDestroyed() && o->parent && !o->parent->IsDestroyed())
            std::erase(o->parent->children, o.get());
    std::erase_if(objects, [](const auto& o) { return o->IsDestroyed(); });
}

} // namespace Platform
