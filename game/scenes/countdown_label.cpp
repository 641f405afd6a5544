/*
 * Shows the time left as text, worked out afresh each frame from the clock, so a slow frame cannot
 * make it drift.
 */
#include "game/scenes/countdown_label.h"

#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace game {

void CountdownLabel::OnEnable() {
    shownAt_ = engine::Time::time();
    Show();
}

void CountdownLabel::Update() { Show(); }

void CountdownLabel::Show() {
    if (!label) return;
    float left = seconds - (engine::Time::time() - shownAt_);
    // Rounded up: of 3 seconds, 2.5 left reads "3" and 1 left reads "1"; the last 0.05 already
    // reads "GO!".
    label->SetText(left > 0.05f ? std::to_string(static_cast<int>(std::ceil(left))) : "GO!");
}

}  // namespace game
