// Starts the player's bride when the countdown ends (the start area hides
// itself as the race begins). The race start of the standings takes this
// over once the standings exist.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class ControllerPlayer;
class TouchDown;

class PlayerRaceStart : public engine::Behaviour {
public:
    ControllerPlayer* player = nullptr;
    TouchDown* touchDown = nullptr;

    void Update() override;

private:
    bool started_ = false;
};

}  // namespace game
