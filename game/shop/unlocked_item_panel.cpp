/*
 * Starts the miss-out delay each time the panel is enabled, then shows the button whose click
 * switches the whole panel off.
 */
#include "game/shop/unlocked_item_panel.h"

#include "platform/scene/game_object.h"

namespace game {

void UnlockedItemPanel::OnEnable() { StartSequence(ShowMissOut()); }

engine::Sequence UnlockedItemPanel::ShowMissOut() {
    co_await engine::WaitSeconds{kMissOutDelay};
    if (missOutButton) missOutButton->SetActive(true);
}

void UnlockedItemPanel::ClickMissOutButton() { gameObject()->SetActive(false); }

}  // namespace game
