// The standings panel: the four brides' names by place and the level's
// reward in the player's row.
#pragma once

#include <array>
#include <functional>

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Standings : public engine::Behaviour {
public:
    std::array<engine::Text*, 4> texts{};        // entry k is place k + 1
    std::array<engine::Text*, 4> diamondText{};  // entry k shows the reward when the player is in place k + 1
    // The level's reward in diamonds; empty until the reward calculation gives one.
    std::function<int()> reward;
    engine::Animator* animator = nullptr;  // the panel's own, with "standing"

    void ActivateStandings(int i);  // the player's place, 1 to 4
};

}  // namespace game
