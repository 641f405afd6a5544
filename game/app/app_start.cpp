/*
 * Clears the game's process-wide state, then the engine's, putting the game's operations and
 * physics layers back along the way, so that runs sharing a process start alike.
 */
#include "game/app/app_start.h"

#include "game/common/run_state.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/outfit_events.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/physics_layers.h"
#include "game/shop/shop_content.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/stored_settings.h"

namespace game {

void ResetToAppStart() {
    RunState::Reset();
    DataManager::ResetRunValues();
    // A run after this needs its shop content set again, as LoadContent does.
    ClearShopContent();
    OutfitEvents().Clear();
    RegisterGameOperations();
    engine::Time::Reset();
    engine::Physics::ResetSettings();
    // Comes after the settings reset, so the game's layers are set up on fresh settings.
    SetUpPhysicsLayers();
    engine::SdkServices::ResetAll();
    engine::Haptics::Reset();
    engine::Debug::Clear();
    engine::StoredSettings::Shared().DeleteAll();
}

}  // namespace game
