/*
 * Hangs two trigger boxes under a runner, one ahead and one behind, each with a listener that
 * knows its runner and its side. They are on the listener's own layer, and as children they move
 * with her.
 */
#include "game/scenes/runner_bumpers.h"

#include "game/common/tags.h"
#include "game/finale/bouqet_bumper_listener.h"
#include "game/runners/controller.h"
#include "game/scenes/scene_parts.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

// Thin slabs at her front and back, at body height, a little wider than her mover.
constexpr engine::Vector3 kSize{0.7f, 1.0f, 0.3f};
// With a depth of 0.3, a box centred at 0.4 covers 0.25 to 0.55 from her middle, and a height of
// 1.0 around 0.9 covers 0.4 to 1.4.
constexpr float kHeight = 0.9f, kReach = 0.4f;

void Bumper(Controller* runner, engine::GameObject* flyParticle, bool front) {
    engine::GameObject* o = scene_parts::Child(front ? "FrontBumper" : "BackBumper", runner->gameObject(),
                                               {0, kHeight, front ? kReach : -kReach});
    // Only the back one is tagged, so the tag alone tells it from the front one.
    if (!front) o->tag = tags::kBackBumper;
    o->layer = BouqetBumperListener::kLayer;
    o->AddComponent<engine::BoxCollider>(kSize)->isTrigger = true;
    auto* listener = o->AddComponent<BouqetBumperListener>();
    listener->isFront = front;
    listener->controller = runner;
    listener->flyParticle = flyParticle;
}

}  // namespace

void AddBumpers(Controller* runner, engine::GameObject* flyParticle) {
    if (!runner) return;
    Bumper(runner, flyParticle, true);
    Bumper(runner, flyParticle, false);
}

}  // namespace game
