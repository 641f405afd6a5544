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

// Objects by name, hidden ones included; the first made wins. A build in
// the background does not see the scene it is to replace.
std::map<std::string, engine::GameObject*> ObjectsByName() {
    std::map<std::string, engine::GameObject*> byName;
    engine::World& world = engine::World::Current();
    for (const auto& o : world.objects())
        if (!o->destroyed() && !world.LeavesWithScene(*o)) byName.emplace(o->name, o.get());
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

// The level's parts in the order they need each other, one a step: a
// background load makes one a frame, so no frame of the load builds much.
engine::BuildSteps Parts(const LevelFile& f, LevelScene& s) {
    return {
        [] { BuildServices(); },
        [&] { s.world = BuildLevelWorld(f); },
        [&] { s.screen = BuildLevelScreen(f.isBonusLevel, f.isSwipeControl); },
        [&] { s.runners = BuildLevelRunners(f, s.world); },
        [&] {
            s.race = BuildRaceScreen(s.screen);
            // The progress bar measures the player's bride: without her its markers never move.
            if (s.race.rankingBar) s.race.rankingBar->player = s.runners.player;
        },
        [&] { s.rivals = BuildLevelRivals(f, s.world, s.runners.player, s.screen.levelController); },
        [&] {
            // A bride who holds a bouquet rams the one she runs into from behind.
            if (ControllerPlayer* player = s.runners.player) AddBumpers(player, player->flyParticle);
            for (ControllerAI* rival : s.rivals.rivals) AddBumpers(rival, rival->flyParticle);
        },
        [&] { s.wallet = BuildWalletScreen(s.screen, f.diamonds.links); },
        [&] { BuildRewardPanels(s.screen, s.wallet); },
        [&] { BuildCelebration(s.screen, s.wallet, s.runners.player); },
        [&] { s.diamonds = BuildLevelDiamonds(f, s.world); },
        [&] { s.items = BuildLevelItems(f, s.world); },
        [&] {
            FeverController* fever = BuildLevelOutfits(s.screen, s.runners.player, s.rivals.rivals);
            // A wing pick-up shows the wings fever shows.
            for (WingPickUp* wing : s.items.wingPickUps) wing->wings = fever ? fever->angelWing : nullptr;
        },
        [&] { BuildBouquetLane(f); },
        [&] { s.onboarding = BuildLevelOnboarding(f.onboarding, s.screen); },
        // After the bride's dressing, which loads the save files the tiles show.
        [&] { s.shop = BuildShopScreen(s.screen, s.wallet, s.runners.player); },
        [&] {
            // Last, once every part of the screen exists.
            StackScreenLayers(s.screen);
            // The standings' reward row shows what the reward display computed.
            if (LevelController* lc = s.screen.levelController; lc && lc->standings) {
                lc->standings->reward = [lc] {
                    return lc->rewardingSystem ? static_cast<int>(lc->rewardingSystem->diamondCount) : 0;
                };
            }
        },
        [&] {
            engine::GameObject* levelObject = engine::World::Current().CreateObject(screen_names::kLevel);
            s.level = levelObject->AddComponent<Level>();
            s.level->levelName = f.levelName;
            s.level->kissPoint = s.world.kissPoint;
            s.level->groom = s.rivals.groom;
            s.screen.levelController->currentL = s.level;
            s.level->pickableObjects = s.items.placedKinds;
            s.level->pickupGenerator = s.items.itemGenerator;
        },
        [&] {
            auto byName = ObjectsByName();
            s.level->_levelStartEvents = Resolve(f.levelStartEvents, byName);
            s.level->_levelEndEvents = Resolve(f.levelEndEvents, byName);
            s.level->_setLevelEndEvents = Resolve(f.setLevelEndEvents, byName);
        },
        [&] {
            auto byName = ObjectsByName();
            for (const TriggerVolume& t : f.triggers) {
                auto it = byName.find(t.name);
                if (it == byName.end()) continue;
                if (auto* trigger = it->second->GetComponent<TriggerEvents>())
                    trigger->_triggerEvents = Resolve(t.events, byName);
            }
        },
    };
}

}  // namespace

LevelScene BuildLevelScene(const LevelFile& file) {
    LevelScene scene;
    for (auto& part : Parts(file, scene)) part();
    return scene;
}

engine::BuildSteps LevelSceneSteps(std::shared_ptr<const LevelFile> file) {
    // Each step holds the file and the scene it fills, whichever outlives the other.
    auto scene = std::make_shared<LevelScene>();
    engine::BuildSteps steps;
    for (auto& part : Parts(*file, *scene)) steps.push_back([file, scene, part] { part(); });
    return steps;
}

}  // namespace game
