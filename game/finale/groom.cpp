#include "game/finale/groom.h"

#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

void Groom::OnEnable() {
    levelController = engine::FindObjectOfType<LevelController>();
    bool bonus = levelController && levelController->isBonusLevel;
    if (bonus) {
        if (animator) animator->SetBool("Clapping", true);
    } else {
        walk = true;
        if (animator) animator->SetBool("isWalking", true);
    }
}

void Groom::Update() {
    if (!walk || !levelController || !levelController->currentL || !levelController->currentL->kissPoint) return;
    engine::Transform* t = transform();
    engine::Transform* kiss = levelController->currentL->kissPoint->transform();
    t->SetEulerAngles(Vector3::MoveTowards(t->eulerAngles(), kiss->eulerAngles(), kTurnStep));
    t->SetPosition(Vector3::MoveTowards(t->position(), kiss->position(), kWalkSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), kiss->position()) < kArrived) {
        walk = false;
        if (animator) {
            animator->SetBool("isWalking", false);
            animator->SetTrigger("Kiss");
        }
    }
}

}  // namespace game
