// Widens every diamond's pick-up area four times in x and z when fever mode
// starts and narrows it back by the same factor when fever ends; the calls
// come in pairs, so each area returns to its template size.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class Diamond;

class DiamondCollector : public engine::Behaviour {
public:
    static constexpr float kWiden = 4, kNarrow = 0.25f;

    // Every diamond in the scene at this moment.
    void GetAllDiamond(bool expand);
    void EditDiamondColliders(bool expand, const std::vector<Diamond*>& diamondsRef);
};

}  // namespace game
