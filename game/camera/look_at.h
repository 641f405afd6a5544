// Turns its object to face the main camera every frame.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class LookAt : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace game
