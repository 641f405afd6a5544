#include "game/scenes/physics_layers.h"

#include "game/runners/controller_ai.h"
#include "platform/physics/physics.h"

namespace game {

void SetUpPhysicsLayers() {
    engine::Physics::IgnoreLayerCollision(ControllerAI::kGroundLayer, ControllerAI::kGroundLayer);
    engine::Physics::IgnoreLayerCollision(ControllerAI::kGroundLayer, ControllerAI::kAirLayer);
    engine::Physics::IgnoreLayerCollision(ControllerAI::kAirLayer, ControllerAI::kAirLayer);
}

}  // namespace game
