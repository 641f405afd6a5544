/*
 * Creates the objects for sound, configuration and save files in whichever world is current, so
 * the caller has to make its own world current first. The components are then joined by plain
 * pointers and callbacks that stay within one call and do not reach an earlier scene's set. The
 * caller gets back the sound object, with the music player as its child.
 */
#include "game/scenes/services_prefab.h"

#include "game/flow/limited_offer_control.h"
#include "game/persistence/data_manager.h"
#include "game/scenes/reward_panels.h"
#include "game/services/config_debug.h"
#include "game/services/sdk_first_init.h"
#include "game/settings/sfx_manager.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/world.h"

namespace game {

namespace {
engine::AudioClipRef Clip(std::string_view name) { return engine::ClipLibrary::Shared().Get(name); }
}  // namespace

engine::GameObject* BuildServices() {
    engine::World& world = engine::World::Current();
    engine::GameObject* sound = world.CreateObject("SfxManager");
    sound->AddComponent<engine::AudioSource>();  // the effects
    engine::GameObject* music = world.CreateObject("MusicPlayer", sound->transform());
    auto* player = music->AddComponent<engine::AudioSource>();
    player->loop = true;
    // Only the music source is handed over, because it sits on the child; the effects source is on
    // this same object.
    auto* sfx = sound->AddComponent<SfxManager>();
    sfx->musicPlayer = player;
    namespace c = engine::clips;
    sfx->musicClips = {Clip(c::kRaceMusic), Clip(c::kStartTune), Clip(c::kBonusMusic)};
    sfx->sfx = {Clip(c::kSquelch), Clip(c::kBump), Clip(c::kSplash), Clip(c::kCrash),
                Clip(c::kFanfare), Clip(c::kCoin), Clip(c::kSigh),   Clip(c::kClick),
                Clip(c::kWhoosh),  Clip(c::kChime)};

    world.CreateObject("ConfigDebug")->AddComponent<ConfigDebug>();
    world.CreateObject("SdkFirstInit")->AddComponent<SdkFirstInit>();

    // The keeper of the save files, with the two catalogues it loads. A
    // later scene's copy destroys itself, so only the first is filled.
    engine::GameObject* data = world.CreateObject("DataManager");
    auto* shop = data->AddComponent<ShopSystem>();
    auto* unlocks = data->AddComponent<GradualUnlockSystem>();
    auto* offers = data->AddComponent<LimitedOfferControl>();
    // This call adds its own DataManager only further down, so an instance found here belongs to
    // an earlier scene. The check has to stay above that AddComponent.
    if (!DataManager::Instance()) {
        FillCatalogues(*shop, *unlocks);
        FillRewardContent(*shop, *unlocks, *offers);
    }
    auto* manager = data->AddComponent<DataManager>();
    manager->shopSystem = shop;
    manager->unlockedSystem = unlocks;
    manager->limitedOfferControl = offers;
    // Both save through the keeper of the files they change.
    unlocks->saveUnlockFile = [manager] { manager->SaveUnlockedSystemData(); };
    offers->shopSystem = shop;
    // The callback holds a bare manager pointer; manager and offers sit on one object, so they go
    // together.
    offers->saveShopFile = [manager] { manager->SaveShopSystemData(); };
    return sound;
}

}  // namespace game
