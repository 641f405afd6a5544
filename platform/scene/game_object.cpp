/*
 * Works out whether an object is active and delivers the component calls owed when that changes.
 * SetActive compares the state before and after, then walks the subtree through ActivateTree or
 * DeactivateTree; Attach does the same for a single late component. Component calls can run
 * arbitrary game code, so flags are tested again after each one.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string n, uint64_t order)
    : name(std::move(n)), world_(world), order_(order) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (staged_ && !world_->buildingInSteps_) return false;
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) return;
    // Must be read before the flag changes. Under a hidden parent it is false both before and
    // after, so no calls go out.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    HierarchyActivationChanged(was);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    world_->Register(raw);
    if (built_ && !destroyed_ && activeInHierarchy()) {
        // Set before the call, so a nested activation from within Awake does not call it twice.
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component, or hidden the object.
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy()) world_->CallEnable(raw);
    }
    return raw;
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_) return;
    if (now)
        ActivateTree();
    else
        DeactivateTree();
}

void GameObject::ActivateTree() {
    if (destroyed_) return;
    if (built_) {
        // Index loop: an Awake may add components to this very object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) world_->CallEnable(c);
        }
    }
    auto children = transform_.children();  // a call may reparent
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        if (g->activeSelf_ && activeInHierarchy()) g->ActivateTree();
    }
}

void GameObject::DeactivateTree() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        world_->CallDisable(c);
        c->OnDeactivated();
    }
    auto children = transform_.children();
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        // A child switched off by itself was already inactive, so its branch is owed nothing.
        if (g->activeSelf_) g->DeactivateTree();
    }
}

}  // namespace engine
