/*
 * Walks a runner to her ending, a kiss or a cry. The two Activate methods raise a flag, Update
 * does the walking, and each walk clears its flag on arrival so that its animation fires once.
 * Runner 0 is the player: her cry also leads to the failed level, through DelayEnd.
 */
#include "game/finale/level_end_kiss.h"

#include "game/runners/power_up_hooks.h"

#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "game/flow/show.h"
#include "game/runners/controller.h"
#include "game/runners/controller_player.h"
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

void LevelEndKiss::ActivateCry() {
    // Only runner 0 ends the level here; a rival who starts to cry does not.
    if (controller && controller->controllerId == 0 && controller->levelController &&
        controller->levelController->currentL)
        controller->levelController->currentL->LevelEnd();
    cry = true;
}

void LevelEndKiss::Update() {
    if (walk) WalkToKiss();
    if (cry) WalkToCry();
}

void LevelEndKiss::WalkToKiss() {
    LevelController* lc = controller ? controller->levelController : nullptr;
    // The flag stays up, so the walk begins as soon as there is a kiss point to go to.
    if (!lc || !lc->currentL || !lc->currentL->kissPoint) return;
    engine::Transform* t = controller->transform();
    engine::Transform* kiss = lc->currentL->kissPoint->transform();
    // Each frame closes a fraction of the remaining angle, so this turn eases in and may still be
    // short of the goal on arrival.
    t->SetRotation(Quaternion::Lerp(t->rotation(), kiss->rotation(), kKissTurn));
    t->SetPosition(Vector3::MoveTowards(t->position(), kiss->position(), kWalkSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), kiss->position()) >= kArrived) return;
    walk = false;
    // For any other runner this is null, so she takes the ordinary kiss even on a bonus level.
    auto* player = controller->controllerId == 0 ? dynamic_cast<ControllerPlayer*>(controller) : nullptr;
    if (player && lc->isBonusLevel) {
        if (player->horseAnimator) player->horseAnimator->SetBool("Run", false);
        if (controller->animator) controller->animator->speed = 0;  // frozen on the horse
    } else if (controller->animator) {
        controller->animator->SetBool("isWalking", false);
        controller->animator->SetTrigger("Kiss");
    }
    // Sets the exact heading that the eased turn only approaches.
    t->SetRotation(kiss->rotation());
}

void LevelEndKiss::WalkToCry() {
    if (!controller) return;
    engine::Transform* t = controller->transform();
    // Without a spot of her own she cries where she stands, and the level still ends.
    engine::Transform* spot = cryPoint ? cryPoint->transform() : nullptr;
    if (spot) {
        t->SetEulerAngles(Vector3::MoveTowards(t->eulerAngles(), spot->eulerAngles(), kCryTurn));
        t->SetPosition(Vector3::MoveTowards(t->position(), spot->position(), kWalkSpeed * engine::Time::deltaTime()));
        // Returning with `cry` still set carries the walk on in the next frame.
        if (Vector3::Distance(t->position(), spot->position()) >= kArrived) return;
    }
    cry = false;
    if (controller->animator) {
        controller->animator->SetBool("isWalking", false);
        controller->animator->SetTrigger("Cry");
    }
    if (spot) t->SetRotation(spot->rotation());
    // Reached once per cry, since the flag is already down, so the level fails only once for it.
    if (controller->controllerId == 0) DelayEnd();
}

void LevelEndKiss::DelayEnd() { StartSequence(DelayEndSequence()); }

engine::Sequence LevelEndKiss::DelayEndSequence() {
    LevelController* lc = controller ? controller->levelController : nullptr;
    // Fever is finished and its display hidden before the wait; only the fail setup comes late.
    FinishFever();
    if (lc) SetShown(lc->feverParent, false);
    co_await engine::WaitSeconds{kFailDelay};
    if (lc) lc->FailLevelSetup();
}

}  // namespace game
