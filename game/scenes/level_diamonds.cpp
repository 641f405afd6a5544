/*
 * Makes the level's diamonds from the three ways a file can give them: runs, fields and single
 * pickups. Runs get only path nodes and a generator holding the diamond template, whereas fields
 * place their diamonds at once. Hand-placed ones already exist in the level world and are matched
 * to the file's pickups by index, so both lists must keep the same order. MakeDiamond gives
 * template and hand-placed diamonds the same trigger and burst.
 */
#include "game/scenes/level_diamonds.h"

#include "game/art/models/props.h"
#include "game/art/particles/particle_presets.h"
#include "game/pickups/diamond.h"
#include "game/pickups/diamond_collector.h"
#include "game/pickups/diamond_field.h"
#include "game/pickups/diamond_generator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kPickUpArea{1, 1, 1};

// Built on the first call and shared by every diamond after that.
const engine::ModelData& DiamondModel() {
    static const engine::ModelData model = engine::BuildDiamond();
    return model;
}

// Turns a diamond model into a collectable diamond.
void MakeDiamond(GameObject* o) {
    // A trigger reports the touch without blocking the runner.
    o->AddComponent<engine::BoxCollider>(kPickUpArea)->isTrigger = true;
    GameObject* burst = engine::World::Current().CreateObject("DiamondBurst", o->transform());
    AddParticles(burst, ParticlePreset::PickupBurst);
    // Hidden at once, so the burst does not play when the diamond is made.
    burst->SetActive(false);
    o->AddComponent<Diamond>()->particleEffect = burst;
}

DiamondGenerator* BuildRun(const DiamondRunSpec& run, const engine::Prefab& diamond, GameObject* parent) {
    engine::World& world = engine::World::Current();
    GameObject* root = world.CreateObject(run.name, parent->transform());
    root->transform()->localPosition = run.position;
    root->transform()->localRotation = engine::Quaternion::Euler(0, run.rotationY, 0);
    // The root marks the start, so the nodes begin at 1: a count of 5 with spacing 2 adds four, at
    // z 2, 4, 6 and 8. A count of 0 or 1 adds none. Being children, they turn with the run's
    // rotationY.
    for (int k = 1; k < run.count; ++k) {
        GameObject* node = world.CreateObject(run.name + "Point" + std::to_string(k), root->transform());
        node->transform()->localPosition = {0, 0, run.spacing * static_cast<float>(k)};
    }
    auto* generator = root->AddComponent<DiamondGenerator>();
    generator->diamond = diamond;
    generator->rangeBetween = run.rangeBetween;
    generator->rangeCount = run.rangeCount;
    return generator;
}

DiamondField* BuildField(const DiamondFieldSpec& spec, const engine::Prefab& diamond) {
    engine::World& world = engine::World::Current();
    GameObject* root = world.CreateObject(spec.name);
    auto* field = root->AddComponent<DiamondField>();
    for (size_t g = 0; g < spec.groups.size(); ++g) {
        // Groups are named from 1 and kept in the file's order. A group without diamonds still
        // gets its object and its entry in diamondGroups.
        GameObject* group = world.CreateObject(spec.name + "Group" + std::to_string(g + 1), root->transform());
        for (const Vector3& at : spec.groups[g])
            diamond.Instantiate(at, engine::Quaternion::identity(), group->transform());
        field->diamondGroups.push_back(group);
    }
    return field;
}

}  // namespace

engine::Prefab DiamondPrefab() {
    // The function runs for each instance, so every diamond has its own collider and burst.
    return engine::Prefab("Diamond", [](engine::Transform* parent) {
        GameObject* o = engine::SpawnModel(DiamondModel(), parent);
        o->name = "Diamond";
        MakeDiamond(o);
        return o;
    });
}

LevelDiamondObjects BuildLevelDiamonds(const LevelFile& file, const LevelWorld& world) {
    LevelDiamondObjects out;
    engine::World& w = engine::World::Current();
    // Made even when the file has no diamonds, so the returned collector can be relied on.
    out.collector = w.CreateObject("DiamondCollector")->AddComponent<DiamondCollector>();

    engine::Prefab diamond = DiamondPrefab();
    GameObject* runs = w.CreateObject("DiamondRuns");
    for (const DiamondRunSpec& run : file.diamonds.runs) out.generators.push_back(BuildRun(run, diamond, runs));
    for (const DiamondFieldSpec& field : file.diamonds.fields) out.fields.push_back(BuildField(field, diamond));

    // The hand-placed diamonds become collectable; the wedding items are the level items'.
    for (size_t i = 0; i < world.pickups.size() && i < file.pickups.size(); ++i)
        if (file.pickups[i].model == "Diamond") MakeDiamond(world.pickups[i]);
    return out;
}

}  // namespace game
