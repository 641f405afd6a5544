/*
 * Waits one step before each animator, the first included, so three start after about 0.1, 0.2 and
 * 0.3 seconds.
 */
#include "game/finale/meters_animation.h"

#include "platform/anim/animator.h"

namespace game {

void MetersAnimation::OnEnable() { StartSequence(StartNext()); }

engine::Sequence MetersAnimation::StartNext() {
    for (;;) {
        co_await engine::WaitSeconds{kStep};
        if (i >= static_cast<int>(animators.size())) co_return;
        // An empty slot still takes its step.
        if (animators[i]) animators[i]->SetEnabled(true);
        i = i + 1;
    }
}

}  // namespace game
