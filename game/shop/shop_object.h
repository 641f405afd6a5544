// Where the bride stands while the shop is open: the stage, hidden while the
// shop is closed. `modelTransform` gives her pose; she stands on the
// turntable, which turns her slowly so the outfit is seen from every side.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class ShopObject : public engine::Behaviour {
public:
    engine::Transform* modelTransform = nullptr;  // her position, rotation and scale on the stage
    engine::Transform* turntable = nullptr;       // turns about its up axis while the stage is shown
    float degreesPerSecond = 18;                  // real time: a full turn in 20 s

    void Update() override;
};

}  // namespace game
