/*
 * Drives a rival in one of two ways, chosen by `controllerType`. The mover kind hands each frame
 * to CharacterControllerAI and keeps the navigation agent off. The agent kind is walked by the
 * agent until Jump pauses it and raises `isControl`; the character controller then carries her
 * under gravity until it reports ground, and the agent resumes on a later frame. Finishing, losing
 * and the player's win each shut down the waypoint driver and its agent, so nothing keeps steering
 * her afterwards.
 */
#include "game/runners/controller_ai.h"

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/runners/character_controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "game/runners/wandering_ai.h"
#include "game/settings/flag_name_generate.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Vector3;

// Below level 10 the caller's value comes back unchanged. Level 10 gives 2 + 0.15 * 7 = 3.05,
// level 20 gives 4.55, and from 21 on it is a flat 3.75.
float ControllerAI::SpeedMultFor(int levelIndex, float current) {
    if (levelIndex < 10) return current;
    if (levelIndex <= 20) return 2 + 0.15f * static_cast<float>(levelIndex - 3);
    return 3.75f;
}

void ControllerAI::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    cc = GetComponent<engine::CharacterController>();
    characterControllerAI = gameObject()->AddComponent<CharacterControllerAI>();
    // Makes IsRival true, which selects the rival's branches in the base class.
    controllerId = 1;
    if (controllerType == ControllerType::CharacterController) {
        speed = kMoverSpeed;
        characterControllerAI->SetEnabled(true);
        characterControllerAI->controllerAI = this;
        // The first waypoint becomes the mover's initial target; if any link in this chain is
        // missing, `targetPos` keeps its own default.
        if (wanderingAI && wanderingAI->navmeshPoint && !wanderingAI->navmeshPoint->points.empty() &&
            wanderingAI->navmeshPoint->points.front())
            characterControllerAI->targetPos = wanderingAI->navmeshPoint->points.front()->transform()->position();
        if (agent) agent->SetEnabled(false);
    } else {
        characterControllerAI->SetEnabled(false);
    }
}

void ControllerAI::Activate(bool firstActivate) {
    speedMult = SpeedMultFor(RunState::Current().level.levelIndex, speedMult);
    if (animator) {
        animator->speed = 1;
        animator->SetBool(anim_params::kIsRunning, true);
    }
    activate = true;
    if (flagName) controllerName = flagName->Generate();
    // Only a first activation sends her back to the start of the route; a later one keeps the
    // waypoint she was heading for.
    if (firstActivate && wanderingAI && wanderingAI->navmeshPoint)
        wanderingAI->currentPoint = wanderingAI->navmeshPoint->firstPoint;
    if (controllerType == ControllerType::CharacterController) {
        // At level 10 this is 3.05 + 6 = 9.05.
        currentSpeed = speedMult + kMoverCurrentSpeedBase;
        if (agent) agent->SetEnabled(false);
    }
}

void ControllerAI::RammedByBouquet() {
    if (controllerType == ControllerType::CharacterController && characterControllerAI) {
        characterControllerAI->isSmacked = true;
        characterControllerAI->Jump(CharacterControllerAI::kSmackHop);
    } else {
        Jump(kRammedAgentHop);
    }
}

void ControllerAI::Jump(float jumpSpeed) {
    // During a shortcut the agent and `isControl` are left alone and only the vertical speed
    // changes. Otherwise the agent must stop writing position and rotation, or it would fight the
    // character controller over the transform.
    if (!(wanderingAI && wanderingAI->isShortCutting)) {
        if (agent) {
            agent->updatePosition = false;
            agent->updateRotation = false;
            agent->isStopped = true;
            agent->speed = 0;
        }
        isControl = true;
    }
    vSpeed = jumpSpeed;
}

void ControllerAI::Update() {
    if (controllerType == ControllerType::CharacterController) {
        // This gate covers the mover kind only; the agent kind is updated even before activation,
        // and there `activate` guards just the distance and the ground tilt.
        if (!activate || !RunState::Current().level.gameRunning) return;
        if (characterControllerAI && characterControllerAI->enabled())
            characterControllerAI->CharacterControllerAIUpdate();
        return;
    }
    UpdateAgentKind();
}

void ControllerAI::UpdateAgentKind() {
    float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isControl) {
        if (cc && cc->isGrounded()) {
            jump = true;
            gravity = Vector3::zero();
            isControl = false;
        } else {
            // `jump` is armed on ground contact and spent on the first airborne frame, so leaving
            // the ground gives one hop. Gravity applies in the same frame: at 60 fps, 10 - 15 / 60
            // = 9.75.
            if (jump) {
                Jump(kEdgeHop);
                jump = false;
            }
            vSpeed = vSpeed - currentGravity * dt;
        }
        tempMove = Vector3(t->forward().x, vSpeed, currentSpeed);
        // `tempMove` is in her own frame, with `currentSpeed` along her forward axis, so it is
        // rotated into world space before the move.
        moveVector = t->rotation() * tempMove;
        if (cc) cc->Move(moveVector * dt);
    } else if (agent && agent->enabled() && !(wanderingAI && wanderingAI->isShortCutting)) {
        // Undoes the pause made by Jump; repeating it every frame means landing needs no separate
        // resume step.
        agent->updatePosition = true;
        agent->updateRotation = true;
        agent->isStopped = false;
        // Built from `speedMult`, not `currentSpeed`: at level 10 it is 3.05 + 7 = 10.05, or 8.05
        // in onboarding.
        agent->speed = AgentSpeed();
        SetShown(flyParticle, false);
    }
    if (activate) {
        MeasureFinishDistance();
        GroundNormal();
    }
}

// Each early return leaves the last measured distance in place.
void ControllerAI::MeasureFinishDistance() {
    if (!player || !player->cc || !player->cc->isGrounded()) return;
    engine::Behaviour* groom = levelController ? levelController->GroomBehaviour() : nullptr;
    if (!groom) return;
    finishDistance = Vector3::Distance(transform()->position(), groom->transform()->position());
}

// The drivers go off before the base class starts the walk to the kiss, which in turn disables
// this component through StopOwnDriving.
void ControllerAI::SetFinishParameter() {
    if (wanderingAI) {
        wanderingAI->SetEnabled(false);
        if (wanderingAI->agent) wanderingAI->agent->SetEnabled(false);
    }
    if (agent) agent->SetEnabled(false);
    Controller::SetFinishParameter();
}

void ControllerAI::StopForLoss() {
    if (!IsRival()) {
        Controller::StopForLoss();
        return;
    }
    if (controllerType == ControllerType::CharacterController && characterControllerAI)
        characterControllerAI->SetEnabled(false);
    SetEnabled(false);
    // For a rival the base version only hides the ground detector and returns, so her character
    // controller stays enabled.
    Controller::StopForLoss();
    if (wanderingAI) {
        wanderingAI->SetEnabled(false);
        if (wanderingAI->agent) wanderingAI->agent->SetEnabled(false);
    }
    if (agent) agent->SetEnabled(false);
}

void ControllerAI::OnPlayerWon() {
    // A disabled WanderingAI means she has already finished or been stopped, so she does not start
    // crying as well.
    if (!wanderingAI || !wanderingAI->enabled()) return;
    if (groundDetection) SetShown(groundDetection->gameObject(), false);
    wanderingAI->SetEnabled(false);
    if (wanderingAI->agent) wanderingAI->agent->SetEnabled(false);
    if (animator) animator->SetTrigger(anim_params::kCry);
}

void ControllerAI::Finish() { StartSequence(FinishSequence()); }

engine::Sequence ControllerAI::FinishSequence() {
    co_await engine::WaitSeconds{kFinishFailDelay};
    if (levelController) levelController->FailLevelSetup();
}

}  // namespace game
