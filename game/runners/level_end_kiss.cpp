/*
 * Walks a bride to her final spot and starts her closing animation. The Activate methods raise a
 * flag, and Update then moves her one step a frame until she is within 0.1 of the spot. The
 * arriving step lowers the flag before it sets the animation, so one activation triggers one pose.
 */
#include "game/runners/level_end_kiss.h"

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/runners/controller.h"
#include "game/runners/power_up_hooks.h"
#include "platform/anim/animator.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void LevelEndKiss::ActivateKiss() {
    if (controller) controller->finishDistance = 0;
    walk = true;
}

// For the player's bride LevelEnd runs at once, before the walk; failing the level waits for her
// arrival.
void LevelEndKiss::ActivateCry() {
    if (controller && !controller->IsRival() && controller->levelController) controller->levelController->LevelEnd();
    cry = true;
}

void LevelEndKiss::Update() {
    if (walk) WalkToKiss();
    if (cry) WalkToCry();
}

void LevelEndKiss::WalkToKiss() {
    LevelContext* lc = controller ? controller->levelController : nullptr;
    engine::GameObject* kissPoint = lc ? lc->KissPointObject() : nullptr;
    // The flag stays raised here, so the walk starts on the first frame that finds a kiss point.
    if (!kissPoint) return;
    engine::Transform* t = controller->transform();
    engine::Transform* kiss = kissPoint->transform();
    // A share of what is left: a 90 degree turn shrinks to about 54, then 32. It never quite
    // closes, hence the exact rotation set on arrival.
    t->SetRotation(Quaternion::Lerp(t->rotation(), kiss->rotation(), kKissTurn));
    t->SetPosition(Vector3::MoveTowards(t->position(), kiss->position(), kWalkSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), kiss->position()) >= kArrived) return;
    walk = false;
    // FreezeOnHorse is called only for the player's bride in a bonus level; when it returns false
    // she gets the kiss animation after all.
    if (lc->IsBonusLevel() && !controller->IsRival() && controller->FreezeOnHorse()) {
        // She arrives on the horse and stays on it.
    } else if (controller->animator) {
        controller->animator->SetBool(anim_params::kIsWalking, false);
        controller->animator->SetTrigger(anim_params::kKiss);
    }
    t->SetRotation(kiss->rotation());
}

void LevelEndKiss::WalkToCry() {
    if (!controller) return;
    engine::Transform* t = controller->transform();
    // Without a spot of her own she cries where she stands, and the level still ends.
    engine::Transform* spot = cryPoint ? cryPoint->transform() : nullptr;
    if (spot) {
        // A fixed step here, not a share: at 60 frames a second she turns 24 degrees a second, and
        // the arrival sets whatever remains.
        t->SetEulerAngles(Vector3::MoveTowards(t->eulerAngles(), spot->eulerAngles(), kCryTurn));
        t->SetPosition(Vector3::MoveTowards(t->position(), spot->position(), kWalkSpeed * engine::Time::deltaTime()));
        if (Vector3::Distance(t->position(), spot->position()) >= kArrived) return;
    }
    cry = false;
    if (controller->animator) {
        controller->animator->SetBool(anim_params::kIsWalking, false);
        controller->animator->SetTrigger(anim_params::kCry);
    }
    if (spot) t->SetRotation(spot->rotation());
    if (!controller->IsRival()) DelayEnd();
}

void LevelEndKiss::DelayEnd() { StartSequence(DelayEndSequence()); }

engine::Sequence LevelEndKiss::DelayEndSequence() {
    LevelContext* lc = controller ? controller->levelController : nullptr;
    // Fever and its display end right away; only the failure itself waits.
    FinishFever();
    if (lc) lc->HideFeverDisplay();
    co_await engine::WaitSeconds{kFailDelay};
    if (lc) lc->FailLevelSetup();
}

}  // namespace game
