/*
 * Moves a rival one frame at a time. Much of the state, such as vSpeed, jump and the layer, lives
 * on her ControllerAI, so nothing happens without one. On the floor the update arms jump; the
 * first frame off it spends jump on a hop or a launch, and later airborne frames only apply
 * gravity. The turn, the forward speed and vSpeed are then joined into one move.
 */
#include "game/runners/character_controller_ai.h"

#include "game/common/animator_parameters.h"
#include "game/common/show.h"
#include "game/runners/controller_ai.h"
#include "game/runners/wandering_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void CharacterControllerAI::CharacterControllerAIUpdate() {
    ControllerAI* ai = controllerAI;
    if (!ai) return;
    float dt = engine::Time::deltaTime();
    engine::Transform* t = ai->transform();
    // During a shortcut she is neither moved nor turned here, but the ground and finish
    // measurements below still run.
    if (!(ai->wanderingAI && ai->wanderingAI->shortCutActive)) {
        if (ai->cc && ai->cc->isGrounded()) {
            // Only the air layer is swapped back, so another layer she may be on survives.
            if (ai->gameObject()->layer == ControllerAI::kAirLayer)
                ai->gameObject()->layer = ControllerAI::kGroundLayer;
            ai->jump = true;
            ai->gravity = Vector3::zero();
            SetShown(ai->flyParticle, false);
            if (ai->animator) ai->animator->SetBool(anim_params::kIsFalling, false);
        } else {
            if (ai->jump) {
                if (isSmacked) {
                    ai->currentSpeed = 0;
                    Jump(kSmackLaunch);
                    isSmacked = false;
                    SetShown(ai->flyParticle, true);
                } else {
                    Jump(ControllerAI::kEdgeHop);
                }
                ai->jump = false;
                if (ai->animator) ai->animator->SetBool(anim_params::kIsFalling, true);
            }
            ai->vSpeed = ai->vSpeed - ai->currentGravity * dt;
        }
        Vector3 to = targetPos - t->position();
        // Height is dropped so she turns without tilting; the length test below skips a target
        // right above or below her, which gives no direction to look in.
        to.y = 0;
        if (to.sqrMagnitude() > 1e-6f)
            t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(to), kTurn * dt));
        ai->tempMove = Vector3(0, ai->vSpeed, ai->speed + ai->speedMult);
        // tempMove is in her own axes, with z forward; the rotation turns it into world
        // directions.
        moveVector = t->rotation() * ai->tempMove;
        ai->moveVector = moveVector;
        if (ai->cc) ai->cc->Move(moveVector * dt);
    }
    if (ai->activate) {
        ai->GroundNormal();
        ai->MeasureFinishDistance();
    }
}

void CharacterControllerAI::Jump(float jumpSpeed) {
    if (!controllerAI) return;
    controllerAI->gameObject()->layer = ControllerAI::kAirLayer;
    controllerAI->vSpeed = jumpSpeed;
}

// The hop of 5 lifts her off the floor, and the first airborne frame with jump still armed
// replaces it with the launch of 20. Called in mid-air, the flag waits for the next take-off after
// landing.
void CharacterControllerAI::SetJump() {
    isSmacked = true;
    Jump(kSmackHop);
}

}  // namespace game
