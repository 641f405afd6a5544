// A set of hand-placed diamond groups, of which one, chosen at random before
// the first frame, is hidden; the others stay for the player to collect.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class DiamondField : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> diamondGroups;
    int limitCounter = 0;  // groups hidden so far

    static constexpr int kLimit = 1;

    void Start() override;
};

}  // namespace game
