// The base of everything that sits on an object and reacts to the engine's
// calls. A component receives its calls only while it is enabled and its
// object is active in the hierarchy (creation and destruction excepted).
#pragma once

#include <cstdint>

namespace engine {

class GameObject;
class Transform;
class Collider;                // physics: what a trigger contact reports
struct ControllerColliderHit;  // physics: what the character mover reports

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    uint64_t creationOrder() const { return order_; }  // across the world's objects and components

    template <class T>
    T* GetComponent() const;

    // The engine's calls, in the order of a component's life.
    virtual void Awake() {}     // when created
    virtual void OnEnable() {}  // when enabled
    virtual void Start() {}     // before its first frame
    // A kind without its own FixedUpdate, Update or LateUpdate is not called
    // for it again once the empty one here has run: most components (the
    // renderers, the colliders) have none, and a frame otherwise makes a
    // call on each of them three times over. An override therefore never
    // calls these (Component's or an ancestor's that has none of its own).
    virtual void FixedUpdate();  // each physics step
    virtual void Update();       // each frame
    virtual void LateUpdate();   // after all objects have updated
    virtual void OnDisable() {}  // when disabled
    virtual void OnDestroy() {}  // when destroyed
    // Physics contacts: a collider entered this object's trigger (or this
    // object entered another's), and the character mover hit a collider.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

protected:
    // The object's activation left this component inactive: sequences end.
    virtual void OnDeactivated() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    uint64_t order_ = 0;  // creation order across the world
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool destroyed_ = false;
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;  // has none of its own
};

}  // namespace engine
