// The level controller's race: the start of every runner, the standings
// sorted twenty times a second, and the stop of the rivals when the player
// wins.
#include <algorithm>

#include "game/common/show.h"
#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/standings.h"
#include "game/pickups/fever_controller.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/runners/wandering_ai.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/sdk/analytics.h"
#include "game/settings/player_name.h"
#include "platform/ui/text.h"

namespace game {

// Starts the race for every runner. A bonus level gets its own music but neither the ranking bar
// nor the sort routine, so no standings are kept there.
void LevelController::ActivateAllController() {
    engine::Analytics::LogLevelStarted(levelIndex, LevelName());
    if (feverController && FeverController::AvailableOn(levelIndex)) SetShown(feverController->itemContainer, true);
    if (SfxManager* sfx = SfxManager::Instance())
        sfx->PlayMusic(isBonusLevel ? SfxManager::kBonusMusic : SfxManager::kRaceMusic);
    SetShown(diamondGO, false);
    if (!isBonusLevel) {
        if (rankingBar) SetShown(rankingBar->gameObject(), true);
        StartSequence(SortRoutine());
    }
    for (Controller* c : controllers)
        if (c) c->ActivateForRace();
}

// Every 0.05 s while the race runs, and once more after it has stopped (the
// flag is read before the sort, as the standings have always done).
engine::Sequence LevelController::SortRoutine() {
    for (bool running = true; running;) {
        co_await engine::WaitSeconds{kSortInterval};
        // When the flag has gone false, the last call to SortingPlayers skips the sort and the
        // names and only brings the ranking bar up to date.
        running = gameRunning;
        SortingPlayers();
    }
}

namespace {

// Gives null for a rank outside 1 to 4; the caller then leaves the last shown rank on screen.
const char* RankText(int rank) {
    switch (rank) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        case 4:
            return "4th";
        default:
            return nullptr;
    }
}

// Tolerates missing standings, a missing text and a missing runner, so callers can pass any slot
// without checking first.
void SetName(Standings* standings, size_t k, const Controller* c) {
    if (!standings || k >= standings->texts.size() || !standings->texts[k] || !c) return;
    standings->texts[k]->SetText(player_name::ShownName(c->controllerName));
}

}  // namespace

// Orders the runners, then derives from that order the leader, the crowns, the player's rank and
// the names. The ranking bar comes last because its CheckRank reads firstPlayer, which is set
// here.
void LevelController::SortingPlayers() {
    if (gameRunning && !controllers.empty()) {
        std::vector<Controller*> sorted = controllers;
        // The smallest finishDistance comes first. The sort is stable, so runners at equal
        // distances keep their order from the previous pass instead of swapping places back and
        // forth.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Controller* a, const Controller* b) {
            return a->finishDistance < b->finishDistance;
        });
        controllers = std::move(sorted);
        firstPlayer = controllers.front();
        if (firstPlayer) {
            SetShown(firstPlayer->crown, true);
            if (!firstPlayer->IsRival()) playerRank = 1;
        }
        for (size_t k = 0; k < controllers.size(); ++k) {
            Controller* c = controllers[k];
            if (!c) continue;
            if (c != firstPlayer) SetShown(c->crown, false);
            // The rank is the place in the sorted list counted from one. With distances 12, 20 and
            // 30 and the player at 20, k is 1, the rank is 2, and the text reads "2nd" in the
            // second colour.
            if (!c->IsRival()) playerRank = static_cast<int>(k) + 1;
        }
        if (const char* text = RankText(playerRank)) {
            if (rankTxt) {
                rankTxt->SetText(text);
                rankTxt->color = rankColors[playerRank == 1 ? 0 : 1];
            }
        } else {
            engine::Debug::Log("none of the above");
        }
        for (size_t k = 0; k < 4 && k < controllers.size(); ++k) SetName(standings, k, controllers[k]);
    }
    if (!rankingBar) return;
    // The first pass only activates the bar; its markers begin to move on the next pass, one sort
    // interval later.
    if (rankingBar->active)
        rankingBar->CheckRank();
    else
        rankingBar->Activate();
}

void LevelController::FirstStanding() {
    if (rankTxt) {
        rankTxt->SetText("1st");
        rankTxt->color = rankColors[0];
    }
    std::vector<Controller*> list;
    // The player heads the list whatever the order of controllers, and the loop below adds rivals
    // only, so the player is not listed twice.
    list.push_back(player);
    for (Controller* c : controllers)
        if (c && c->IsRival()) list.push_back(c);
    for (size_t k = 0; k < 4 && k < list.size(); ++k) SetName(standings, k, list[k]);
}

// Leaves the player's own controller untouched; each rival decides in OnPlayerWon how to stop.
void LevelController::DeActivateAI() {
    for (Controller* c : controllers)
        if (c && c->IsRival()) c->OnPlayerWon();
}

}  // namespace game
