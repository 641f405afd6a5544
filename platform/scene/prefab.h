// A template for objects: code that builds a fresh copy of a small object
// tree (a diamond, a pickup, a particle burst). Copies are made inside a
// build scope, so their components are created and enabled only after the
// template has set every field, exactly as if the copy came with the scene.
#pragma once

#include <functional>
#include <string>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }

    // A copy under `parent` (the top level when null) at a world pose.
    // An empty template makes nothing and returns null.
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
