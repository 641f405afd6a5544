/*
 * Animates the panel for the player's place and writes the reward into that row.
 */
#include "game/flow/standings.h"

#include <string>

#include "game/common/animator_parameters.h"
#include "platform/anim/animator.h"
#include "platform/ui/text.h"

namespace game {

void Standings::ActivateStandings(int i) {
    if (animator) animator->SetInteger(anim_params::kStanding, i);
    // Place 3 uses diamondText[2]; the animator gets any value.
    if (i < 1 || i > static_cast<int>(diamondText.size())) return;
    if (reward && diamondText[i - 1]) diamondText[i - 1]->SetText(std::to_string(reward()));
}

}  // namespace game
