#include "game/pickups/diamond_field.h"

#include "game/common/show.h"
#include "platform/core/random.h"

namespace game {

void DiamondField::Start() {
    int groups = static_cast<int>(diamondGroups.size());
    // One draw per group, whether or not the limit is already reached, so
    // the shared generator moves on by as many draws as there are groups.
    for (int pass = 0; pass < groups; ++pass) {
        int drawn = engine::Random::Range(0, groups);
        if (limitCounter != kLimit) {
            SetShown(diamondGroups[drawn], false);
            ++limitCounter;
        }
    }
}

}  // namespace game
