/*
 * Passes a scene event on to the level's bouquet throw, or logs that none is set.
 */
#include "game/runners/finish_action.h"

#include "platform/core/debug.h"

namespace game {

void FinishAction::ActivateThrowBouqet() {
    if (tapTimingThrowControl)
        tapTimingThrowControl->Activate();
    else
        engine::Debug::Log("FinishAction: no bouquet throw in this level");
}

}  // namespace game
