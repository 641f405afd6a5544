/*
 * Keeps the object tree and converts between local and world space by recursing through the
 * parents. World values are not cached: each read walks the chain up to the root, and each world
 * setter converts into the parent's space and stores a local field. A link is held on both sides,
 * in parent_ and in the parent's children_, so the two must change together.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace engine {

static Vector3 SafeDivide(Vector3 a, Vector3 b) {
    // An axis with zero scale has no inverse; 0 keeps infinities and NaN out of the pose.
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each round takes one name and steps into the first child that has it. There is no going
    // back: if the first "a" lacks a "b", "a/b" fails even when a second "a" has one. An empty
    // path gives this transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject_->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its own
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the index counts the other children: with four children, index
    // 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    bool wasActive = gameObject_->activeInHierarchy();
    // The world pose comes through the old parent, so it must be read before the detach.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(q);
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        localScale = parent_ ? SafeDivide(s, parent_->lossyScale()) : s;
    }
    // The new parent may change whether the object is active, so the state from before the move
    // goes along.
    gameObject_->HierarchyActivationChanged(wasActive);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: unrotated, with scale 2 and position 5, local 1 becomes 7.
    Vector3 p = localPosition + localRotation * Vector3::Scale(localScale, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The outermost parent is undone first, then each level in reverse order: (7 - 5) / 2 = 1.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation) * (p - localPosition), localScale);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::rotation() const {
    // Normalizing keeps rounding errors from building up along the chain.
    return parent_ ? (parent_->rotation() * localRotation).normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world.normalized();
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotation, so it is approximate under a turned,
    // unevenly scaled parent.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Rotate(Vector3 eulerDeg) { localRotation = (localRotation * Quaternion::Euler(eulerDeg)).normalized(); }

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction; the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
