/*
 * Fills the pick-ups bar and fires the start events when the level is enabled; later calls fire
 * the end or on-demand lists, and LevelEnd clears the shared running flag before its events.
 */
#include "game/flow/level.h"

#include "game/common/ui_controller.h"
#include "game/flow/level_controller.h"
#include "game/pickups/pick_up_generator.h"
#include "game/pickups/pick_ups_bar.h"
#include "platform/scene/world.h"

namespace game {

void Level::OnEnable() {
    uIController = engine::FindObjectOfType<UIController>();
    if (uIController && uIController->pickUpsBar) {
        std::vector<PickableKind> kinds = pickableObjects;
        // A generator's templates replace the hand-placed kinds completely, even if its list is
        // empty.
        if (pickupGenerator) {
            kinds.clear();
            for (const ItemTemplate& t : pickupGenerator->pickableObjects) kinds.push_back(t.kind);
        }
        uIController->pickUpsBar->SetPickUpBar(kinds);
    }
    InvokeAllEvents(_levelStartEvents);
}

void Level::InvokeAllEvents(const std::vector<MultipleEventHandler>& eventList) { InvokeAll(*this, eventList); }

void Level::LevelEnd() {
    LevelController::gameRunning = false;
    InvokeAllEvents(_levelEndEvents);
}

void Level::SetLevelEnd() { InvokeAllEvents(_setLevelEndEvents); }

}  // namespace game
