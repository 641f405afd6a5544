// The capsule character mover. It moves only when asked (Move), sweeping its
// capsule through the world and sliding along what it meets; it climbs steps
// up to stepOffset and slopes up to slopeLimit. Every collider touched during
// a move is reported to the components of the mover's object at once, and
// triggers it comes to overlap report their contact right after the move.
// Disabled, it neither moves nor blocks. A position set on its transform by
// game code is simply where the next move starts.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

enum CollisionFlags : int { kCollisionNone = 0, kCollisionSides = 1, kCollisionAbove = 2, kCollisionBelow = 4 };

class CharacterController : public Collider {
public:
    CharacterController() : Collider(Shape::Controller) {}

    // The capsule, upright, in the object's local space (scale is not applied).
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center = Vector3::zero();
    // The gap the mover keeps to what it touches.
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees

    // Moves by `motion` (world units, not scaled by time) as far as the world
    // allows. Returns which sides touched something.
    CollisionFlags Move(Vector3 motion);

    // The last move touched ground below.
    bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last move over the frame time it happened in.
    Vector3 velocity() const { return velocity_; }

private:
    CollisionFlags flags_ = kCollisionNone;
    Vector3 velocity_;
};

}  // namespace engine
