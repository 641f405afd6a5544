#include "game/pickups/flower_bed.h"

#include "game/flow/level_controller.h"
#include "game/flow/show.h"
#include "game/runners/controller_player.h"
#include "game/services/config_debug.h"
#include "platform/physics/collider.h"

namespace game {

void FlowerBedController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Bridge")) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner || runner->controllerId != 0) return;
    auto* player = other->gameObject()->GetComponent<ControllerPlayer>();
    if (!player) return;
    playerCC = player;
    flowerParticle.Instantiate(player->transform()->position(), engine::Quaternion::identity());
    player->vSpeed = (player->targetPosition.y - player->transform()->position().y) * kCatchUp + kBounce;
}

void FlowerBedAbTest::Start() {
    if (LevelController::currentLevel > 1 && ConfigDebug::Current().flower == 0) SetShown(flowerBed, true);
}

}  // namespace game
