/*
 * Turns the touch of a front bumper on another runner's rear bumper into a bouquet ram. This
 * listener supplies the attacker and the one on the touched object supplies the victim. The victim
 * reacts first, then the ram is announced through RamEvents(), and last the attacker may play her
 * attack.
 */
#include "game/finale/bouqet_bumper_listener.h"

#include "game/common/animator_parameters.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/finale/throw_events.h"
#include "game/runners/controller.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"

namespace game {

void BouqetBumperListener::Start() { uIController = engine::FindObjectOfType<UIController>(); }

void BouqetBumperListener::OnTriggerEnter(engine::Collider* other) {
    if (!controller || !other || !isFront) return;
    if (!controller->activate || !controller->isBouqetCollected) return;
    if (!other->gameObject()->CompareTag(tags::kBackBumper)) return;
    auto* struck = other->gameObject()->GetComponent<BouqetBumperListener>();
    Controller* rammed = struck ? struck->controller : nullptr;
    // A runner's front can meet her own rear bumper, which must not count as a ram.
    if (!rammed || rammed == controller) return;
    if (rammed->controllerId != 0) {
        if (uIController && uIController->haptic && uIController->haptic->enabled())
            uIController->haptic->PlaySuccess();
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kBouquetBumpSfx);
    }
    rammed->RammedByBouquet();
    RamEvents().Invoke({controller->controllerName, rammed->controllerName});
    // `struck` cannot be null here, because `rammed` was taken from it.
    SetShown(struck->flyParticle, true);
    // The runner with id 1 skips the attack, but her victim has already been rammed and the event
    // sent.
    if (controller->controllerId != 1) {
        controller->FlowerAttack();
        if (controller->animator) controller->animator->SetTrigger(anim_params::kAttack);
    }
}

}  // namespace game
