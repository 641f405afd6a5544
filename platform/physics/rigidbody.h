// Makes the first collider on its object a rigid body: simulated (gravity,
// forces, contacts) or kinematic (follows its transform, pushes simulated
// bodies). Other colliders on the object follow the transform. The fields
// may change at any time; they are read at every physics step.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {

struct ColliderBody;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(Vector3 w);

    // Continuous force and torque, in world space, acting through the next
    // physics step (then cleared): a force of 50 v on a mass of 1 for one
    // 0.02 s step adds v to the velocity.
    void AddForce(Vector3 force) { force_ += force; }
    void AddTorque(Vector3 torque) { torque_ += torque; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsScene;

    Vector3 force_;
    Vector3 torque_;
    Vector3 velocity_;  // kept while no simulated body carries it
    Vector3 angularVelocity_;
    ColliderBody* driven_ = nullptr;  // the collider that carries this body in the simulation
};

}  // namespace engine
