#include "game/scenes/physics_layers.h"

#include "game/finale/bouqet_bumper_listener.h"
#include "game/finale/throw_bouqet.h"
#include "game/runners/controller_ai.h"
#include "platform/physics/physics.h"

namespace game {

void SetUpPhysicsLayers() {
    engine::Physics::IgnoreLayerCollision(ControllerAI::kGroundLayer, ControllerAI::kGroundLayer);
    engine::Physics::IgnoreLayerCollision(ControllerAI::kGroundLayer, ControllerAI::kAirLayer);
    engine::Physics::IgnoreLayerCollision(ControllerAI::kAirLayer, ControllerAI::kAirLayer);
    // The bumpers meet only one another, so they start nothing that reacts to whatever enters it.
    for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer)
        if (layer != BouqetBumperListener::kLayer)
            engine::Physics::IgnoreLayerCollision(BouqetBumperListener::kLayer, layer);
    // The thrown bouquet flies over the rivals' heads (they are hidden by then anyway).
    for (int layer : {ControllerAI::kGroundLayer, ControllerAI::kAirLayer})
        engine::Physics::IgnoreLayerCollision(ThrowBouqet::kLayer, layer);
}

}  // namespace game
