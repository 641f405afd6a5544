#include "platform/physics/detail/physics_scene.h"

#include <algorithm>

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/shape_factory.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

constexpr float kStep = 0.02f;
constexpr float kAngularDamping = 0.05f;

bool IsTrigger(const Collider* c) { return c->isTrigger && c->shape() != Collider::Shape::Controller; }

int LayerOf(const Collider* c) { return std::clamp(c->gameObject()->layer, 0, Physics::kLayerCount - 1); }

// A collider on a mover's object or under it moves with the mover.
bool RidesAMover(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<CharacterController>()) return true;
    return false;
}

}  // namespace

namespace {

// A mover and the colliders of its own object and of the objects under it
// (its body trigger, its ground detector) are one runner: they never meet.
bool SameOwner(const Collider* a, const Collider* b) {
    if (a->gameObject() == b->gameObject()) return true;
    if (a->shape() == Collider::Shape::Controller && b->transform()->IsChildOf(a->transform())) return true;
    if (b->shape() == Collider::Shape::Controller && a->transform()->IsChildOf(b->transform())) return true;
    return false;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = PhysicsScene::BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsScene::BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        // Two colliders that neither simulate nor trigger have nothing to say
        // to each other, and a trigger contact needs a side that moves: the
        // level's resting triggers never report the floor or the diamond
        // they lie against.
        bool simulated = a->mode == BodyMode::Dynamic || b->mode == BodyMode::Dynamic;
        bool triggers = (a->trigger || b->trigger) && (a->mobile || b->mobile);
        return (simulated || triggers) && !SameOwner(a->collider, b->collider);
    }
};

PairFilter gPairFilter;

}  // namespace

PhysicsScene::PhysicsScene() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&gPairFilter);
    // Only objects that moved need their broadphase boxes refreshed; the
    // step marks those active.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(Physics::gravity));
}

PhysicsScene::~PhysicsScene() { Clear(); }

bool PhysicsScene::Valid(const Collider* c) {
    return c && c->inPhysicsWorld() && c->isActiveAndEnabled() && !c->gameObject()->destroyed();
}

bool PhysicsScene::LayersCollide(const Collider* a, const Collider* b) {
    return !Physics::GetIgnoreLayerCollision(LayerOf(a), LayerOf(b));
}

void PhysicsScene::Add(Collider* c) {
    auto b = std::make_unique<ColliderBody>();
    b->collider = c;
    b->serial = c->serial_;
    b->index = bodies.size();
    c->body_ = b.get();
    unplaced.push_back(b.get());
    bodies.push_back(std::move(b));
    bodiesChanged = true;
}

void PhysicsScene::Remove(Collider* c) {
    ColliderBody* b = c->body_;
    if (!b) return;
    pairs.Forget(b);
    std::erase(unplaced, b);
    RemoveFromBullet(*b);
    if (b->rigidbody) {
        b->rigidbody->driven_ = nullptr;
        bodiesChanged = true;
    }
    c->body_ = nullptr;
    c->world_ = nullptr;
    size_t i = b->index;
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
}

void PhysicsScene::Clear() {
    for (auto& b : bodies) {
        RemoveFromBullet(*b);
        if (b->rigidbody) b->rigidbody->driven_ = nullptr;
        b->collider->body_ = nullptr;
        b->collider->world_ = nullptr;
    }
    bodies.clear();
    unplaced.clear();
    pairs.Clear();
}

void PhysicsScene::AssignRigidbodies() {
    bodiesChanged = false;
    for (auto& b : bodies) {
        if (b->rigidbody) b->rigidbody->driven_ = nullptr;
        b->rigidbody = nullptr;
    }
    for (auto& b : bodies) {
        if (b->collider->shape() == Collider::Shape::Controller) continue;
        Rigidbody* rb = b->collider->gameObject()->GetComponent<Rigidbody>();
        if (!rb || !rb->isActiveAndEnabled() || rb->driven_) continue;
        rb->driven_ = b.get();
        b->rigidbody = rb;
    }
}

void PhysicsScene::RemoveFromBullet(ColliderBody& b) {
    if (!b.inBullet) return;
    if (b.mode == BodyMode::Dynamic && b.rigidbody) {
        auto* body = btRigidBody::upcast(b.object.get());
        b.rigidbody->velocity_ = FromBt(body->getLinearVelocity());
        b.rigidbody->angularVelocity_ = FromBt(body->getAngularVelocity());
    }
    world.removeCollisionObject(b.object.get());
    b.inBullet = false;
}

void PhysicsScene::AddToBullet(ColliderBody& b) {
    // Before the object joins the broadphase, whose filter reads it.
    b.mobile = b.mode != BodyMode::Static || RidesAMover(b.collider);
    int layer = LayerOf(b.collider);
    int group = static_cast<int>(1u << layer);
    int mask = Physics::CollisionMask(layer);
    if (auto* body = btRigidBody::upcast(b.object.get()))
        world.addRigidBody(body, group, mask);
    else
        world.addCollisionObject(b.object.get(), group, mask);
    b.layer = layer;
    b.matrixVersion = Physics::matrixVersion();
    b.inBullet = true;
}

void PhysicsScene::Rebuild(ColliderBody& b) {
    RemoveFromBullet(b);
    const Collider& c = *b.collider;
    Vector3 scale = c.shape() == Collider::Shape::Controller ? Vector3::one() : c.transform()->lossyScale();
    BuildShape(b, scale);
    // Bullet simulates no concave shape: a mesh with a body stays kinematic.
    if (b.mode == BodyMode::Dynamic && c.shape() == Collider::Shape::Mesh) b.mode = BodyMode::Kinematic;
    if (b.mode == BodyMode::Static) {
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.shape.get());
        b.object->setCollisionFlags(c.shape() == Collider::Shape::Controller ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                             : btCollisionObject::CF_STATIC_OBJECT);
    } else if (b.mode == BodyMode::Kinematic) {
        auto body = std::make_unique<btRigidBody>(0.0f, nullptr, b.shape.get());
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.object = std::move(body);
    } else {
        float mass = std::max(b.rigidbody->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, b.shape.get(), inertia);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setDamping(0.0f, kAngularDamping);
        body->setLinearVelocity(ToBt(b.rigidbody->velocity_));
        body->setAngularVelocity(ToBt(b.rigidbody->angularVelocity_));
        b.object = std::move(body);
    }
    b.object->setUserPointer(&b);
    b.trigger = IsTrigger(&c);
    if (b.trigger)
        b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.built = true;
    b.placed = false;
}

void PhysicsScene::PlaceAt(ColliderBody& b, Vector3 position, Quaternion rotation) {
    btTransform tr;
    if (b.collider->shape() == Collider::Shape::Controller)
        tr = btTransform(btQuaternion::getIdentity(), ToBt(position + b.centerOffset));
    else
        tr = btTransform(ToBt(rotation), ToBt(position + rotation * b.centerOffset));
    b.object->setWorldTransform(tr);
    // A kinematic body keeps its previous pose there: Bullet derives its
    // velocity from the two, so it pushes simulated bodies as it moves.
    if (b.mode != BodyMode::Kinematic) b.object->setInterpolationWorldTransform(tr);
    if (b.inBullet) world.updateSingleAabb(b.object.get());
    b.position = position;
    b.rotation = rotation;
    b.placed = true;
}

bool PhysicsScene::Sync(ColliderBody& b) {
    Collider& c = *b.collider;
    Transform* t = c.transform();
    bool controller = c.shape() == Collider::Shape::Controller;
    Vector3 scale = controller ? Vector3::one() : t->lossyScale();
    BodyMode mode = BodyMode::Static;
    if (b.rigidbody) mode = b.rigidbody->isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
    if (mode == BodyMode::Dynamic && c.shape() == Collider::Shape::Mesh) mode = BodyMode::Kinematic;
    bool rebuilt = false;
    if (!b.built || mode != b.mode || !(ShapeKeyOf(c, scale) == b.key)) {
        RemoveFromBullet(b);  // in its old mode: a simulated body hands its velocity back
        b.mode = mode;
        Rebuild(b);
        rebuilt = true;
    }
    bool trigger = IsTrigger(&c);
    if (trigger != b.trigger) {
        int flags = b.object->getCollisionFlags();
        b.object->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                            : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.trigger = trigger;
        RemoveFromBullet(b);  // its pairs are chosen afresh under the new role
    }
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    bool moved = !b.placed || !(position == b.position) || !(rotation == b.rotation);
    if (moved) PlaceAt(b, position, rotation);
    if (!b.inBullet || LayerOf(&c) != b.layer || Physics::matrixVersion() != b.matrixVersion) {
        RemoveFromBullet(b);
        AddToBullet(b);
        moved = true;  // fresh pairs need one look at the new filter
    }
    if (b.mode == BodyMode::Dynamic) {
        if (moved) b.object->activate(true);
    } else {
        b.object->forceActivationState(moved || controller ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    return moved || rebuilt;
}

void PhysicsScene::ApplyForces(ColliderBody& b) {
    Rigidbody* rb = b.rigidbody;
    auto* body = btRigidBody::upcast(b.object.get());
    float mass = std::max(rb->mass, 1e-4f);
    if (mass != 1.0f / body->getInvMass()) {
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
    }
    body->setGravity(rb->useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    if (!(rb->force_ == Vector3::zero()) || !(rb->torque_ == Vector3::zero())) {
        body->applyCentralForce(ToBt(rb->force_));
        body->applyTorque(ToBt(rb->torque_));
        body->activate(true);
    }
    rb->force_ = rb->torque_ = Vector3::zero();
}

void PhysicsScene::WriteBack(ColliderBody& b) {
    auto* body = btRigidBody::upcast(b.object.get());
    b.rigidbody->velocity_ = FromBt(body->getLinearVelocity());
    b.rigidbody->angularVelocity_ = FromBt(body->getAngularVelocity());
    if (!body->isActive()) return;
    const btTransform& tr = body->getWorldTransform();
    Quaternion rotation = FromBt(tr.getRotation());
    Vector3 position = FromBt(tr.getOrigin()) - rotation * b.centerOffset;
    Transform* t = b.collider->transform();
    t->SetPositionAndRotation(position, rotation);
    // Read back what the transform holds, so the next step can tell game code's moves apart.
    b.position = t->position();
    b.rotation = t->rotation();
}

void PhysicsScene::Flush() {
    if (bodiesChanged) AssignRigidbodies();
    auto fresh = std::move(unplaced);
    unplaced.clear();
    for (ColliderBody* b : fresh) Sync(*b);
}

void PhysicsScene::Step() {
    if (bodiesChanged) AssignRigidbodies();
    // Destroyed objects leave at the end of the frame; until then they take no part.
    std::vector<Collider*> gone;
    for (auto& b : bodies)
        if (b->collider->destroyed() || b->collider->gameObject()->destroyed()) gone.push_back(b->collider);
    for (Collider* c : gone) {
        Remove(c);
        c->world_ = nullptr;
    }
    if (bodiesChanged) AssignRigidbodies();
    unplaced.clear();
    ++stepCount;
    bool anyDynamic = false;
    for (auto& b : bodies) {
        // A mover places itself between steps (after its moves), so Sync
        // sees no move of it: its overlaps are looked at every step.
        if (Sync(*b) || b->collider->shape() == Collider::Shape::Controller) b->changedInStep = stepCount;
        if (b->mode == BodyMode::Dynamic) {
            ApplyForces(*b);
            anyDynamic = true;
        }
    }
    world.setGravity(ToBt(Physics::gravity));
    world.stepSimulation(kStep, 0, kStep);
    bool anyAwake = false;
    if (anyDynamic) {
        for (auto& b : bodies) {
            if (b->mode != BodyMode::Dynamic) continue;
            WriteBack(*b);
            if (b->object->isActive()) {
                b->changedInStep = stepCount;
                anyAwake = true;
            }
        }
    }
    // Overlaps are taken where the step left the bodies, not where it found them.
    if (anyAwake) world.performDiscreteCollisionDetection();
    // Pairs of colliders that stayed put keep their state: only those with a
    // side that changed this step are looked at again.
    const uint64_t step = stepCount;
    auto changed = [step](const ColliderBody* b) { return b->changedInStep == step; };
    DeliverTriggerContacts(pairs.ReplaceWhere(changed, GatherOverlaps(changed)));
}

}  // namespace engine
