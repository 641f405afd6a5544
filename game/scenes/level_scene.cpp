#include "game/scenes/level_scene.h"

#include <map>

#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/rewarding_system.h"
#include "game/flow/standings.h"
#include "game/flow/trigger_events.h"
#include "game/pickups/fever_controller.h"
#include "game/pickups/wing_pick_up.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/scenes/celebration_screen.h"
#include "game/scenes/level_bouquet_lane.h"
#include "game/scenes/level_outfits.h"
#include "game/scenes/level_runners.h"
#include "game/scenes/reward_panels.h"
#include "game/scenes/runner_bumpers.h"
#include "game/scenes/services_prefab.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"

namespace game {

namespace {

// Objects by name, hidden ones included; the first made wins.
std::map<std::string, engine::GameObject*> ObjectsByName() {
    std::map<std::string, engine::GameObject*> byName;
    for (const auto& o : engine::World::Current().objects())
        if (!o->destroyed()) byName.emplace(o->name, o.get());
    return byName;
}

std::vector<MultipleEventHandler> Resolve(const std::vector<EventEntry>& entries,
                                          const std::map<std::string, engine::GameObject*>& byName) {
    std::vector<MultipleEventHandler> out;
    for (const EventEntry& e : entries) {
        MultipleEventHandler h;
        h.delay = e.delay;
        auto it = byName.find(e.target);
        if (it == byName.end())
            engine::Debug::Log("level event target missing: " + e.target);
        else
            h._event.listeners.push_back({it->second, e.operation, e.argument});
        out.push_back(std::move(h));
    }
    return out;
}

}  // namespace

LevelScene BuildLevelScene(const LevelFile& file) {
    LevelScene scene;
    BuildServices();
    scene.world = BuildLevelWorld(file);
    scene.screen = BuildLevelScreen(file.isBonusLevel, file.isSwipeControl);
    scene.runners = BuildLevelRunners(file, scene.world);
    scene.race = BuildRaceScreen(scene.screen);
    // The progress bar measures the player's bride: without her its markers never move.
    if (scene.race.rankingBar) scene.race.rankingBar->player = scene.runners.player;
    scene.rivals = BuildLevelRivals(file, scene.world, scene.runners.player, scene.screen.levelController);
    // A bride who holds a bouquet rams the one she runs into from behind.
    if (ControllerPlayer* player = scene.runners.player) AddBumpers(player, player->flyParticle);
    for (ControllerAI* rival : scene.rivals.rivals) AddBumpers(rival, rival->flyParticle);
    scene.wallet = BuildWalletScreen(scene.screen, file.diamonds.links);
    BuildRewardPanels(scene.screen, scene.wallet);
    BuildCelebration(scene.screen, scene.wallet, scene.runners.player);
    scene.diamonds = BuildLevelDiamonds(file, scene.world);
    scene.items = BuildLevelItems(file, scene.world);
    FeverController* fever = BuildLevelOutfits(scene.screen, scene.runners.player, scene.rivals.rivals);
    // A wing pick-up shows the wings fever shows.
    for (WingPickUp* wing : scene.items.wingPickUps) wing->wings = fever ? fever->angelWing : nullptr;
    BuildBouquetLane(file);
    scene.onboarding = BuildLevelOnboarding(file.onboarding, scene.screen);
    // After the bride's dressing, which loads the save files the tiles show.
    scene.shop = BuildShopScreen(scene.screen, scene.wallet, scene.runners.player);
    // Last, once every part of the screen exists.
    StackScreenLayers(scene.screen);
    // The standings' reward row shows what the reward display computed.
    if (LevelController* lc = scene.screen.levelController; lc && lc->standings) {
        lc->standings->reward = [lc] {
            return lc->rewardingSystem ? static_cast<int>(lc->rewardingSystem->diamondCount) : 0;
        };
    }

    engine::GameObject* levelObject = engine::World::Current().CreateObject(screen_names::kLevel);
    scene.level = levelObject->AddComponent<Level>();
    scene.level->levelName = file.levelName;
    scene.level->kissPoint = scene.world.kissPoint;
    scene.level->groom = scene.rivals.groom;
    scene.screen.levelController->currentL = scene.level;
    scene.level->pickableObjects = scene.items.placedKinds;
    scene.level->pickupGenerator = scene.items.itemGenerator;

    auto byName = ObjectsByName();
    scene.level->_levelStartEvents = Resolve(file.levelStartEvents, byName);
    scene.level->_levelEndEvents = Resolve(file.levelEndEvents, byName);
    scene.level->_setLevelEndEvents = Resolve(file.setLevelEndEvents, byName);
    for (const TriggerVolume& t : file.triggers) {
        auto it = byName.find(t.name);
        if (it == byName.end()) continue;
        if (auto* trigger = it->second->GetComponent<TriggerEvents>())
            trigger->_triggerEvents = Resolve(t.events, byName);
    }
    return scene;
}

}  // namespace game
