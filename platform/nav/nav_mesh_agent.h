// A character that walks the navigation mesh: give it a destination and
// the crowd steers it there around obstacles and other agents, at no more
// than `speed`, writing its object's position and turning it to face the
// way it moves. It joins the crowd where its object stands when it is
// enabled (and the mesh is built) and leaves it when disabled; an object
// with no mesh beneath it is left where it is and reports it is off the
// mesh until it stands over the mesh again.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {

class NavMeshSurface;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Read every frame, so they can change at any time.
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second², also for braking
    float angularSpeed = 120.0f;  // turning, degrees per second
    float stoppingDistance = 0;   // brakes once this close to the destination
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;  // brakes and holds while set; the path is kept
    // Off: the agent goes on simulating but leaves the object's position
    // alone. When it comes back on, the agent carries on from wherever the
    // object is then.
    bool updatePosition = true;
    bool updateRotation = true;  // off: the agent never turns the object

    // Heads for the point of the mesh nearest to `target` (the nearest
    // reachable one if that is cut off). False when the agent is disabled;
    // an enabled agent that is not on the mesh yet keeps the destination
    // and heads for it once it joins.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();  // forgets the destination and brakes to a halt
    // Moves the agent and its object to the point of the mesh nearest to
    // `position`, keeping the destination. False (nothing moves) when no
    // mesh is near it.
    bool Warp(Vector3 position);

    Vector3 velocity() const;
    // Path length still to go; 0 with no destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return slot_ >= 0; }
    // Where the agent is on the mesh; differs from the object while
    // position updates are off.
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;

    bool TryJoin(NavMeshSurface* surface);
    void Leave();
    bool Place(Vector3 onMesh);  // (re)enters the crowd at a point of the mesh
    bool FindUnder(Vector3 p, Vector3* onMesh) const;
    void BeforeCrowdStep();
    void AfterCrowdStep(float dt);
    bool live() const;

    NavMeshSurface* surface_ = nullptr;
    int slot_ = -1;
    bool hasDestination_ = false;
    Vector3 destination_;
    Vector3 lastWritten_;  // the object's position as the agent last left it
    bool positionWasUpdated_ = true;
    bool registered_ = false;
};

}  // namespace engine
