// The gradual-unlock catalogue's keeper: one instance for the run, kept
// alive with the data manager, which loads and saves its entries. The
// per-level bookkeeping and the fill animation build on this record.
#pragma once

#include "game/shop/unlocked_item.h"
#include "platform/scene/behaviour.h"

namespace game {

class GradualUnlockSystem : public engine::Behaviour {
public:
    UnlockedSystemData unlockedSystemData;  // every entry, in catalogue order
};

}  // namespace game
