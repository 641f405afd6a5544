#include "game/app/app_start.h"

#include "game/common/run_state.h"
#include "game/pickups/outfit_events.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/physics_layers.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/stored_settings.h"

namespace game {

void ResetToAppStart() {
    RunState::Reset();
    OutfitEvents().Clear();
    RegisterGameOperations();
    engine::Time::Reset();
    engine::Physics::ResetSettings();
    SetUpPhysicsLayers();
    engine::SdkServices::ResetAll();
    engine::Haptics::Reset();
    engine::Debug::Clear();
    engine::StoredSettings::Shared().DeleteAll();
}

}  // namespace game
