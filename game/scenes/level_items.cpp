/*
 * Gives a level's pick-ups and generators their behaviour once the scene objects exist. Placed
 * pick-ups receive their components directly, while generators receive waypoints and templates
 * whose prefabs build an object when called. Both ways share the same model-to-kind lookup and the
 * same pick-up assembly, so a placed item and a generated one of the same kind behave alike.
 * Objects are found and created in the current world, so that world must already hold the level's
 * objects.
 */
#include "game/scenes/level_items.h"

#include <map>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/catalogue.h"
#include "game/art/particles/particle_presets.h"
#include "game/pickups/flower_bed.h"
#include "game/pickups/pick_up_generator.h"
#include "game/pickups/wing_pick_up.h"
#include "game/scenes/level_runners.h"
#include "game/scenes/scene_parts.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

// Each model is built once and kept for the life of the program. Map entries don't move when
// others are added, so the returned reference stays valid. A name that fails to build is cached as
// an empty model and not tried again.
const engine::ModelData& ModelNamed(const std::string& name) {
    static std::map<std::string, engine::ModelData> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, engine::BuildModel(name).value_or(engine::ModelData{})).first;
    return it->second;
}

// Generous: a bride brushing past at speed still takes it.
constexpr Vector3 kItemArea{1.4f, 2.2f, 1.4f}, kPuddleArea{1.8f, 0.6f, 1.8f};

void MakePickUp(GameObject* o, const PickableKind& kind) {
    if (kind.isPuddle)
        o->AddComponent<engine::BoxCollider>(kPuddleArea, Vector3{0, 0.3f, 0})->isTrigger = true;
    else {
        o->AddComponent<engine::BoxCollider>(kItemArea, Vector3{0, 0.6f, 0})->isTrigger = true;
        o->AddComponent<engine::Animator>(engine::AnimatorControllers::Pickup());
    }
    GameObject* puff = scene_parts::Child("Smoke", o, {0, 0.6f, 0});
    AddParticles(puff, kind.isPuddle ? ParticlePreset::Splash : ParticlePreset::SmokePuff);
    // The effect starts hidden and is handed to the item below, which holds it as its
    // smokeParticle.
    puff->SetActive(false);
    auto* item = o->AddComponent<PickableObject>();
    item->SetKind(kind);
    item->smokeParticle = puff;
}

// The flight pick-up: its trigger and its "Close"; the wings it shows are
// the player's, set once she is dressed.
WingPickUp* MakeWingPickUp(GameObject* o) {
    o->AddComponent<engine::BoxCollider>(kItemArea, Vector3{0, 0.6f, 0})->isTrigger = true;
    o->AddComponent<engine::Animator>(engine::AnimatorControllers::Wings());
    return o->AddComponent<WingPickUp>();
}

bool IsObstacleModel(const std::string& model) {
    return model == "Box" || model == "ObstacleStack" || model == "Shredder" || model == "MotherInLaw";
}

// A flower bed the A/B holder may show: hidden in the scene, with its trigger.
void BuildFlowerBed(GameObject* bed) {
    engine::World& w = engine::World::Current();
    // The holder is an object of its own because the bed is switched off at the end; a component
    // placed on the bed would be switched off with it.
    GameObject* holder = w.CreateObject(bed->name + "Holder");
    holder->AddComponent<FlowerBedAbTest>()->flowerBed = bed;
    bed->AddComponent<engine::BoxCollider>(Vector3{3, 0.8f, 2}, Vector3{0, 0.4f, 0})->isTrigger = true;
    auto* controller = bed->AddComponent<FlowerBedController>();
    controller->flowerParticle = engine::Prefab("FlowerBurst", [](engine::Transform* parent) {
        GameObject* o = engine::World::Current().CreateObject("FlowerBurst", parent);
        AddParticles(o, ParticlePreset::FlowerBurst);
        return o;
    });
    bed->SetActive(false);
}

// The root is the first waypoint and the others are its children, so the path turns and moves with
// it. With count 4 and spacing 1.5 they lie at 0, 1.5, 3 and 4.5 along its local z; a count of 0
// or 1 leaves the root alone.
PickUpGenerator* BuildGenerator(const Generator& g, GameObject* root) {
    engine::World& w = engine::World::Current();
    auto* gen = root->AddComponent<PickUpGenerator>();
    gen->isObstacle = g.kind == "obstacles";
    gen->range = g.range;
    gen->waypoints.push_back(root->transform());
    for (int k = 1; k < g.count; ++k) {
        GameObject* node = w.CreateObject(g.name + "Point" + std::to_string(k), root->transform());
        node->transform()->localPosition = {0, 0, g.spacing * static_cast<float>(k)};
        gen->waypoints.push_back(node->transform());
    }
    for (const std::string& m : g.templates) gen->pickableObjects.push_back(TemplateOf(m));
    for (const std::string& m : g.newObstacles) gen->newObstacles.push_back(TemplateOf(m).prefab);
    return gen;
}

}  // namespace

// An id of 0 means the model is no item to take, which is what callers test. Obstacles and unknown
// names both get 0 and differ in the second member, set for obstacles and for the mud puddle.
PickableKind KindOfModel(const std::string& model) {
    static const std::map<std::string, int> ids = {{"PickupVeil", kVeil},
                                                   {"PickupDress", kWeddingDress},
                                                   {"PickupBouquet", kBouquet},
                                                   {"PickupHeels", kHeels},
                                                   {"MudPuddle", kMudPuddle}};
    auto it = ids.find(model);
    if (it != ids.end()) return {it->second, it->second == kMudPuddle, false, it->second == kMudPuddle};
    if (IsObstacleModel(model)) return {0, true, false, false};
    return {};
}

ItemTemplate TemplateOf(const std::string& model) {
    PickableKind kind = KindOfModel(model);
    // The model name and kind are captured by value because the prefab outlives this call and its
    // arguments.
    engine::Prefab prefab(model, [model, kind](engine::Transform* parent) {
        GameObject* o = engine::SpawnModel(ModelNamed(model), parent);
        // Anything without an item id is built as an obstacle, unknown names included.
        if (kind.id != 0)
            MakePickUp(o, kind);
        else
            BuildObstacle(o, model);
        return o;
    });
    return {kind, std::move(prefab)};
}

LevelItems BuildLevelItems(const LevelFile& file, const LevelWorld& world) {
    LevelItems out;
    std::map<int, bool> seen;
    // Entry i of the file describes object i of the world, so both lists must keep the same order;
    // the loop ends with the shorter one.
    for (size_t i = 0; i < world.pickups.size() && i < file.pickups.size(); ++i) {
        const std::string& model = file.pickups[i].model;
        // Flower beds and wings have no item id, so they must be handled before the kind lookup,
        // which would skip them.
        if (model == "FlowerBed") {
            BuildFlowerBed(world.pickups[i]);
            continue;
        }
        if (model == kWingPickUpModel) {
            out.wingPickUps.push_back(MakeWingPickUp(world.pickups[i]));
            continue;
        }
        PickableKind kind = KindOfModel(model);
        if (kind.id == 0) continue;
        MakePickUp(world.pickups[i], kind);
        // Every placed item is set up, but its kind is listed once, in order of first appearance:
        // two veils and a bouquet give two kinds.
        if (!seen[kind.id]) {
            seen[kind.id] = true;
            out.placedKinds.push_back(kind);
        }
    }
    for (const Generator& g : file.generators) {
        GameObject* root = engine::World::Current().Find(g.name);
        // A generator with no object of its name in the world is passed over.
        if (!root) continue;
        PickUpGenerator* gen = BuildGenerator(g, root);
        out.generators.push_back(gen);
        // The first item generator that has templates is the one kept here; obstacle lines and
        // empty item lines before it don't count.
        if (!gen->isObstacle && !gen->pickableObjects.empty() && !out.itemGenerator) out.itemGenerator = gen;
    }
    return out;
}

}  // namespace game
