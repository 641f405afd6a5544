// What the runners ask of the fever meter and of a bride's outfit. Both live
// with the pick-ups, above the runners; the obstacles, the fall and the win
// reach them through these, so the runners never include the pick-ups.
#pragma once

#include "platform/scene/world.h"

namespace game {

class FeverHooks {
public:
    virtual ~FeverHooks() = default;
    // Fever is running: the force obstacles let her through.
    virtual bool FeverRunning() const = 0;
    // Ends fever and closes it for the level; every end of a level calls it.
    virtual void FeverFinish() = 0;
};

class OutfitHooks {
public:
    virtual ~OutfitHooks() = default;
    // A tearing obstacle rips her wedding dress, when she wears one and is not in fever.
    virtual void TearDress() = 0;
};

// Every end of a level ends fever: the win, the loss at the cry spot, the fall.
inline void FinishFever() {
    if (auto* fever = engine::FindObjectOfType<FeverHooks>()) fever->FeverFinish();
}

}  // namespace game
