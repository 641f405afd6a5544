// A wedding item (or a puddle, an obstacle, a flight pick-up) as the
// pick-ups bar sees it: its kind and the flags that keep it out of the bar.
// The contact behaviour of the items on the track comes with the wedding
// items themselves; until then the level's item templates carry these.
#pragma once

#include <cstdint>

#include "platform/scene/behaviour.h"

namespace game {

// Item identifiers shared by the pick-ups, the outfit and the pick-ups bar.
enum ItemId : int32_t { kVeil = 1, kWeddingDress = 2, kBouquet = 3, kHeels = 4, kMudPuddle = 5 };

class PickableObject : public engine::Behaviour {
public:
    int32_t id = 0;
    bool active = false;
    bool isObstacle = false;
    bool isCopterEffect = false;
    bool isPuddle = false;
};

}  // namespace game
