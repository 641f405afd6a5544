#include "game/runners/ground_detection.h"

#include "game/camera/simple_follow_cam.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/runners/controller.h"
#include "game/runners/finish_action.h"
#include "game/runners/power_up_hooks.h"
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
    if (o->CompareTag(tags::kFloor)) controller->SetGround();
    // The tag alone is not the finish: the line's mark must be there too.
    if (o->CompareTag(tags::kFinishPoint) && o->GetComponent<FinishAction>()) Finish();
    if (o->CompareTag(tags::kDead)) {
        Splash();
        if (!controller->IsRival() && !fallStarted_) {
            fallStarted_ = true;
            StartSequence(Fall());
        }
    }
}

void GroundDetection::Finish() {
    LevelContext* lc = controller->levelController;
    bool aiHasWon = lc && lc->RivalHasWon();
    if (controller->IsRival()) {
        if (!aiHasWon) {
            controller->SetFinishParameter();
            if (lc) lc->MarkRivalWon();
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

// Runs on the player's ground detector and drives the camera and the level
// from there: hiding the detector would end it before the level fails.
engine::Sequence GroundDetection::Fall() {
    PlaySuccessHaptic();
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(kFallSfx);
    co_await engine::WaitSeconds{kFallCameraDelay};
    if (camFollow) camFollow->SetEnabled(false);  // she falls out of view
    co_await engine::WaitSeconds{kFallFailDelay};
    LevelContext* lc = controller->levelController;
    if (!lc) co_return;
    FinishFever();
    lc->HideFeverDisplay();
    lc->FailLevelSetup();
    lc->ShowFatalFall(kLoseText);
}

}  // namespace game
