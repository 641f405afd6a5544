#include "game/runners/ground_detection.h"

#include "game/runners/power_up_hooks.h"

#include "game/camera/simple_follow_cam.h"
#include "game/flow/level_controller.h"
#include "game/flow/standings.h"
#include "game/flow/show.h"
#include "game/flow/ui_controller.h"
#include "game/runners/controller.h"
#include "game/settings/sfx_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"
#include "platform/ui/text.h"

namespace game {

void GroundDetection::Start() { uIController = engine::FindObjectOfType<UIController>(); }

void GroundDetection::OnTriggerEnter(engine::Collider* other) {
    if (!controller || !other) return;
    engine::GameObject* o = other->gameObject();
    if (o->CompareTag("Floor")) controller->SetGround();
    if (o->CompareTag("FinishPoint")) Finish();
    if (o->CompareTag("Dead")) {
        Splash();
        if (controller->controllerId == 0 && !fallStarted_) {
            fallStarted_ = true;
            StartSequence(Fall());
        }
    }
}

void GroundDetection::Finish() {
    LevelController* lc = controller->levelController;
    bool aiHasWon = lc && lc->isFinishedAI;
    if (controller->controllerId != 0) {
        if (!aiHasWon) {
            controller->SetFinishParameter();
            if (lc) lc->isFinishedAI = true;
        } else {
            controller->SetFinishLose();
        }
    } else if (!aiHasWon) {
        controller->SetFinishParameter();
        PlaySuccessHaptic();
    } else {
        PlaySuccessHaptic();
        controller->SetFinishLose();
    }
}

void GroundDetection::Splash() {
    if (!waterParticle) return;
    engine::Vector3 at = controller->transform()->position();
    waterParticle->transform()->SetPosition({at.x, kSplashHeight, at.z});
    // Hidden and shown again, the effect plays from the start.
    waterParticle->SetActive(false);
    waterParticle->SetActive(true);
}

void GroundDetection::PlaySuccessHaptic() {
    if (uIController && uIController->haptic) uIController->haptic->PlaySuccess();
}

engine::Sequence GroundDetection::Fall() {
    PlaySuccessHaptic();
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(kFallSfx);
    co_await engine::WaitSeconds{kFallCameraDelay};
    if (camFollow) camFollow->SetEnabled(false);  // she falls out of view
    co_await engine::WaitSeconds{kFallFailDelay};
    LevelController* lc = controller->levelController;
    if (!lc) co_return;
    FinishFever();
    SetShown(lc->feverParent, false);
    lc->FailLevelSetup();
    if (lc->loseTxt) lc->loseTxt->SetText(kLoseText);
    if (lc->standings) SetShown(lc->standings->gameObject(), false);
}

}  // namespace game
