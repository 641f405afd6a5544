/*
 * Chooses an ending when enabled: clapping on the spot, or a walk that Update carries on until the
 * kiss point is within reach. `walk` links the two, and stays false on a bonus level.
 */
#include "game/finale/groom.h"

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

void Groom::OnEnable() {
    levelController = engine::FindObjectOfType<LevelContext>();
    bool bonus = levelController && levelController->IsBonusLevel();
    if (bonus) {
        if (animator) animator->SetBool(anim_params::kClapping, true);
    } else {
        walk = true;
        if (animator) animator->SetBool(anim_params::kIsWalking, true);
    }
}

void Groom::Update() {
    engine::GameObject* kissPoint = walk && levelController ? levelController->KissPointObject() : nullptr;
    if (!kissPoint) return;
    engine::Transform* t = transform();
    engine::Transform* kiss = kissPoint->transform();
    // The turn is a fixed step per frame, 24 degrees a second at 60 frames, while the walk below
    // is scaled by time.
    t->SetEulerAngles(Vector3::MoveTowards(t->eulerAngles(), kiss->eulerAngles(), kTurnStep));
    t->SetPosition(Vector3::MoveTowards(t->position(), kiss->position(), kWalkSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), kiss->position()) < kArrived) {
        // Clearing the flag lets the kiss trigger fire once instead of every frame.
        walk = false;
        if (animator) {
            animator->SetBool(anim_params::kIsWalking, false);
            animator->SetTrigger(anim_params::kKiss);
        }
    }
}

}  // namespace game
