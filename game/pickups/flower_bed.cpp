/*
 * Two small behaviours: one turns the player's touch on a bed into upward speed, the other reveals
 * a bed when level and remote variant allow.
 */
#include "game/pickups/flower_bed.h"

#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/runners/controller_player.h"
#include "game/services/config_debug.h"
#include "platform/physics/collider.h"

namespace game {

void FlowerBedController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge)) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner || runner->controllerId != 0) return;
    auto* player = other->gameObject()->GetComponent<ControllerPlayer>();
    if (!player) return;
    playerCC = player;
    flowerParticle.Instantiate(player->transform()->position(), engine::Quaternion::identity());
    // Assigned, not added, so the speed of her fall is dropped. With targetPosition 2 above her
    // the result is 2 * 0.3 + 4 = 4.6; level with it, 4.
    player->vSpeed = (player->targetPosition.y - player->transform()->position().y) * kCatchUp + kBounce;
}

void FlowerBedAbTest::Start() {
    // This only shows the bed and does not hide it, so the bed has to start hidden for the
    // condition to matter.
    if (RunState::Current().level.currentLevel > 1 && ConfigDebug::Current().flower == 0) SetShown(flowerBed, true);
}

}  // namespace game
