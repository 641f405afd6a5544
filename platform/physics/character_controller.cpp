#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// How far short of a surface a sweep stops, beyond the skin.
constexpr float kGap = 0.001f;
constexpr float kTiny = 1e-6f;
constexpr int kSlideIterations = 4;

enum class Pass { Up, Side, Down };

// One move in three passes: up by the step offset (and any upward motion),
// across with collide-and-slide, then down by what the step lifted (and any
// downward motion). A step lower than the lift is walked onto; a taller wall
// still blocks the middle pass.
class MoveRun {
public:
    MoveRun(PhysicsScene& scene, const ColliderBody& self, const btConvexShape& shape, btVector3 start, float cosSlope)
        : scene_(scene), self_(self), shape_(shape), p_(start), cosSlope_(cosSlope) {}

    void Slide(btVector3 motion, Pass pass) {
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = motion.length();
            if (length < kTiny) return;
            btVector3 dir = motion / length;
            SweepHit hit;
            if (!scene_.Sweep(shape_, p_, p_ + motion, self_, hit)) {
                p_ += motion;
                return;
            }
            float travel = std::max(0.0f, hit.fraction * length - kGap);
            p_ += dir * travel;
            Note(hit, dir, length);
            btVector3 rest = dir * (length - travel);
            btVector3 n = hit.normal;
            if (pass == Pass::Up) {
                flags_ |= kCollisionAbove;
                return;
            }
            if (pass == Pass::Side) {
                if (n.y() >= cosSlope_) {
                    flags_ |= kCollisionBelow;  // a slope it may walk: follow its plane
                } else {
                    flags_ |= kCollisionSides;  // a wall: slide along it, but never up it
                    btVector3 flat(n.x(), 0, n.z());
                    if (flat.length2() > kTiny) n = flat.normalized();
                }
            } else {
                if (n.y() > 1e-3f) flags_ |= kCollisionBelow;
                if (n.y() >= cosSlope_) {  // standing
                    landed_ = true;
                    landingHeight_ = hit.point.y();
                    return;
                }
                if (n.y() <= 1e-3f) flags_ |= kCollisionSides;
                steep_ = true;
            }
            motion = rest - n * rest.dot(n);
        }
    }

    btVector3 position() const { return p_; }
    // Where the down pass came to stand, if it did.
    bool landed() const { return landed_; }
    bool touchedSteep() const { return steep_; }
    float landingHeight() const { return landingHeight_; }
    int flags() const { return flags_; }
    std::vector<ControllerColliderHit>& hits() { return hits_; }

private:
    // One report per collider per move.
    void Note(const SweepHit& hit, const btVector3& dir, float length) {
        Collider* c = hit.body->collider;
        for (auto& h : hits_)
            if (h.collider == c) return;
        ControllerColliderHit h;
        h.collider = c;
        h.gameObject = c->gameObject();
        h.point = FromBt(hit.point);
        h.normal = FromBt(hit.normal);
        h.moveDirection = FromBt(dir);
        h.moveLength = length;
        hits_.push_back(h);
    }

    PhysicsScene& scene_;
    const ColliderBody& self_;
    const btConvexShape& shape_;
    btVector3 p_;
    float cosSlope_;
    int flags_ = kCollisionNone;
    bool landed_ = false;
    bool steep_ = false;
    float landingHeight_ = 0;
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    PhysicsWorld* pw = physicsWorld();
    if (!pw || !body() || !isActiveAndEnabled() || gameObject()->destroyed()) return kCollisionNone;
    PhysicsScene& scene = pw->scene();
    scene.Flush();
    if (!body()) return kCollisionNone;
    ColliderBody& self = *body();

    Transform* t = transform();
    Vector3 start = t->position();
    float r = std::max(radius, 1e-3f);
    float h = std::max(height, 2 * r);
    float skin = std::max(skinWidth, 1e-3f);
    btCapsuleShape shape(r + skin, h - 2 * r);
    float cosSlope = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);

    btVector3 horizontal(motion.x, 0, motion.z);
    bool walking = horizontal.length2() > kTiny * kTiny;
    float step = isGrounded() && walking ? std::max(stepOffset, 0.0f) : 0.0f;

    auto attempt = [&](float step) {
        MoveRun run(scene, self, shape, ToBt(start + center), cosSlope);
        float up = step + std::max(motion.y, 0.0f);
        float before = run.position().y();
        if (up > 0) run.Slide(btVector3(0, up, 0), Pass::Up);
        float lifted = std::min(run.position().y() - before, step);
        if (walking) run.Slide(horizontal, Pass::Side);
        float down = lifted + std::max(-motion.y, 0.0f);
        if (down > 0) run.Slide(btVector3(0, -down, 0), Pass::Down);
        return run;
    };
    // Lifted by the step offset it may come down on the edge of something
    // taller than a step, or on a slope too steep to stand on: then the move
    // is made again without the lift.
    float feet = start.y + center.y - h / 2 - skin;
    MoveRun stepped = attempt(step);
    bool overreached = step > 0 && ((stepped.landed() && stepped.landingHeight() > feet + step + 1e-3f) ||
                                    (!stepped.landed() && stepped.touchedSteep()));
    MoveRun run = overreached ? attempt(0) : std::move(stepped);

    Vector3 end = FromBt(run.position()) - center;
    t->SetPosition(end);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (end - start) / dt : Vector3::zero();
    flags_ = static_cast<CollisionFlags>(run.flags());
    scene.PlaceAt(self, t->position(), t->rotation());

    for (ControllerColliderHit& hit : run.hits()) {
        hit.controller = this;
        GameObject* o = gameObject();
        for (size_t i = 0; i < o->components().size(); ++i) {
            if (!PhysicsScene::Valid(this) || !PhysicsScene::Valid(hit.collider)) break;
            Component* c = o->components()[i].get();
            if (c->isActiveAndEnabled()) c->OnControllerColliderHit(hit);
        }
    }
    if (PhysicsScene::Valid(this) && body()) scene.DeliverTriggerContacts(scene.NewTriggerContacts(*body()));
    return flags_;
}

}  // namespace engine
