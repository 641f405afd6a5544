/*
 * Counts the four items, starts fever when the set is full and undoes it after a wait.
 * CalculateFever updates one counter and its check mark, then CheckFever compares the sum;
 * ActivateFever switches the effects on and starts EndOfFever, which waits and calls FeverFinish.
 * Start has to run before an item can count, since isFeverUsed is false until then.
 */
#include "game/pickups/fever_controller.h"

#include "game/common/animator_parameters.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/pickups/diamond_collector.h"
#include "game/pickups/outfit_events.h"
#include "game/runners/controller_player.h"
#include "game/services/config_debug.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace game {

bool FeverController::AvailableOn(int levelIndex) {
    // Level 3 gives false and level 4 true, provided the fever variant is 0.
    return ConfigDebug::Current().fever == 0 && levelIndex >= kFirstFeverLevel;
}

void FeverController::Start() { isFeverUsed = AvailableOn(RunState::Current().level.levelIndex); }

void FeverController::CalculateFever(int32_t id) {
    if (!isFeverUsed) return;
    // Set to 1 rather than raised, so a second pair of heels cannot stand in for a missing veil:
    // the sum reaches 4 only with all four kinds.
    auto tick = [this](int32_t& counter, size_t check) {
        counter = 1;
        SetShown(itemChecks[check], true);
    };
    // These codes are not ItemId values: 1 is the dress here but kVeil there, so an ItemId has to
    // be translated before the call.
    switch (id) {
        case 1:
            tick(dress, 1);
            break;
        case 2:
            tick(shoes, 0);
            break;
        case 3:
            tick(bouquet, 2);
            break;
        case 4:
            tick(veil, 3);
            break;
        case 5:
            // Tearing lowers the sum, so 3 items become 2 and a new dress is needed; a fever
            // already running goes on, since CheckFever only starts one.
            if (dress == 1) {
                dress = 0;
                SetShown(itemChecks[1], false);
            }
            break;
        default:
            break;
    }
    CheckFever();
}

// A full meter starts fever once. While fever runs a further item changes
// nothing: starting it again would widen the diamonds' reach a second time
// (sixteen-fold) and run the end of fever twice.
void FeverController::CheckFever() {
    if (dress + shoes + bouquet + veil != 4 || isFeverDone || isFeverActivated) return;
    isFeverActivated = true;
    feverRan = true;
    ActivateFever();
}

void FeverController::SetGravity(float gravity) {
    if (auto* player = controller ? controller->GetComponent<ControllerPlayer>() : nullptr)
        player->currentGravity = gravity;
}

void FeverController::ActivateFever() {
    if (auto* collector = engine::FindObjectOfType<DiamondCollector>()) collector->GetAllDiamond(true);
    SetGravity(kFeverGravity);
    SetShown(angelWing, true);
    if (controller) controller->AngelBoost();
    StartSequence(EndOfFever());
    if (controller && controller->animator) {
        controller->animator->SetBool(anim_params::kAngel, true);
        controller->animator->SetTrigger(anim_params::kHelicopter);
    }
    SetShown(itemContainer, false);
    SetShown(feverImg, true);
    OutfitEvents().Invoke({"fever start", ""});
}

engine::Sequence FeverController::EndOfFever() {
    co_await engine::WaitSeconds{kFeverSeconds};
    FeverFinish();
    if (auto* collector = engine::FindObjectOfType<DiamondCollector>()) collector->GetAllDiamond(false);
}

void FeverController::FeverFinish() {
    // Tested before the flag is cleared below, so the end is reported only for a fever that was
    // running.
    if (isFeverActivated) OutfitEvents().Invoke({"fever end", ""});
    SetGravity(kAfterFeverGravity);
    isFeverDone = true;
    SetShown(angelWing, false);
    if (controller && controller->animator) controller->animator->SetBool(anim_params::kAngel, false);
    isFeverActivated = false;
    SetShown(feverImg, false);
}

}  // namespace game
