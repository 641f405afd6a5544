/*
 * Plays the knock sound and shakes the camera, each skipped on its own when its object is not
 * there.
 */
#include "game/runners/hit_feedback.h"

#include "game/camera/camera_shake.h"
#include "game/settings/sfx_manager.h"
#include "platform/scene/world.h"

namespace game {

void FeelObstacleHit() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kObstacleHitSfx);
    if (auto* shake = engine::FindObjectOfType<CameraShake>()) shake->Shake();
}

}  // namespace game
