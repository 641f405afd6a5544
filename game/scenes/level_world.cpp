#include "game/scenes/level_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/art/models/catalogue.h"
#include "game/art/models/props.h"
#include "game/common/tags.h"
#include "game/flow/trigger_events.h"
#include "game/runners/finish_action.h"
#include "platform/core/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

// The sea is flat and evenly lit: its grid only carries the fog's fade with
// distance, which cells of about 20 m follow closely. Finer cells cost the
// software rasteriser's single set-up thread for nothing.
int WaterCells(float size) { return std::max(4, static_cast<int>(std::ceil(size / 20.0f))); }

// One model per shape for the whole run, so copies share their GPU meshes.
const engine::ModelData& CachedModel(const std::string& name, float length = 0, float width = 0,
                                     float rise = TrackPiece::kRampRise) {
    static std::map<std::string, engine::ModelData> cache;
    std::string key = name + "/" + std::to_string(length) + "/" + std::to_string(width) + "/" + std::to_string(rise);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::ModelData model;
    float w = width > 0 ? width : 4;
    if (name == "TrackStraight")
        model = engine::BuildTrackStraight(length > 0 ? length : 4, w);
    else if (name == "TrackRamp")
        model = engine::BuildTrackRamp(length > 0 ? length : 4, rise, w);
    else if (name == "TrackEdge")
        model = engine::BuildTrackEdge(length > 0 ? length : 2, w);
    else if (name == "TrackPlatform")
        model = engine::BuildTrackPlatform(length > 0 ? length : 8);
    else if (name == "Water")
        model = engine::BuildWater(length > 0 ? length : 200, WaterCells(length > 0 ? length : 200));
    else
        model = engine::BuildModel(name).value_or(engine::ModelData{});
    return cache.emplace(key, std::move(model)).first->second;
}

GameObject* Spawn(const engine::ModelData& model, const std::string& name, const Placement& at) {
    GameObject* o = engine::SpawnModel(model);
    if (!name.empty()) o->name = name;
    o->transform()->localPosition = at.position;
    o->transform()->localRotation = engine::Quaternion::Euler(0, at.rotationY, 0);
    return o;
}

GameObject* Node(const std::string& name, Vector3 position, GameObject* parent) {
    GameObject* o = engine::World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->localPosition = position;
    return o;
}

void Looking(GameObject* o, const CameraMark& mark) {
    o->transform()->localPosition = mark.position;
    o->transform()->localRotation = engine::Quaternion::LookRotation(mark.lookAt - mark.position);
}

}  // namespace

LevelWorld BuildLevelWorld(const LevelFile& level) {
    engine::World& world = engine::World::Current();
    LevelWorld out;

    out.camera = world.CreateObject("Main Camera");
    out.camera->tag = tags::kMainCamera;
    auto* cam = out.camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    Looking(out.camera, level.introCamera);
    GameObject* marks = world.CreateObject("CameraMarks");
    Looking(Node("CameraIntro", {}, marks), level.introCamera);
    Looking(Node("CameraFollow", {}, marks), level.followCamera);

    GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);

    engine::Vector2 middle = level.waterCenter.value_or(engine::Vector2{level.track.front().at.position.x, 0});
    GameObject* water =
        Spawn(CachedModel("Water", level.waterSize), "Water", Placement{{middle.x, level.waterHeight, middle.y}, 0});
    water->tag = tags::kDead;
    // The sea lies some 40 m below the bridges, beyond the reach of the shadow
    // map around the runners: it looks up no shadow, which spares that lookup
    // on the many pixels it covers.
    for (auto* r : water->GetComponentsInChildren<engine::SceneRenderer>()) r->receiveShadows = false;
    // Deep, so a bride who falls from high up is caught whatever her speed: her
    // detector is sampled once a physics step and may pass a thin sheet between two.
    constexpr float kDepth = 20;
    auto* waterTrigger = water->AddComponent<engine::BoxCollider>(Vector3{level.waterSize, kDepth, level.waterSize},
                                                                  Vector3{0, 0.5f - kDepth / 2, 0});
    waterTrigger->isTrigger = true;

    GameObject* track = world.CreateObject("Track");
    for (size_t i = 0; i < level.track.size(); ++i) {
        const TrackPiece& p = level.track[i];
        GameObject* piece =
            Spawn(CachedModel(p.model, p.length, p.width, p.rise), p.model + std::to_string(i + 1), p.at);
        piece->transform()->SetParent(track->transform(), true);
        piece->tag = tags::kFloor;
        const engine::Vector2 deck = p.DeckSize();
        const float w = deck.x, l = deck.y;
        if (p.model != "TrackRamp") {
            piece->AddComponent<engine::BoxCollider>(Vector3{w, 0.6f, l}, Vector3{0, -0.3f, 0});
            continue;
        }
        // A ramp's floor follows its slope, so the runners climb it (and take off from its top).
        GameObject* slope = Node("Slope", {0, p.rise / 2, 0}, piece);
        slope->tag = tags::kFloor;
        slope->transform()->localRotation =
            engine::Quaternion::Euler(-std::atan2(p.rise, l) * engine::Mathf::Rad2Deg, 0, 0);
        slope->AddComponent<engine::BoxCollider>(Vector3{w, 0.6f, std::hypot(l, p.rise)}, Vector3{0, -0.3f, 0});
    }

    GameObject* starts = world.CreateObject("StartPositions");
    for (size_t i = 0; i < level.starts.size(); ++i) Node("Start" + std::to_string(i + 1), level.starts[i], starts);

    out.finish = Spawn(CachedModel("FinishArch"), "FinishPoint", level.finish);
    out.finish->tag = tags::kFinishPoint;
    auto* finishTrigger =
        out.finish->AddComponent<engine::BoxCollider>(Vector3{level.finishWidth, 3, 1}, Vector3{0, 1.5f, 0});
    finishTrigger->isTrigger = true;
    // The mark that makes the trigger the finish; the bouquet lane, when the level has one, fills in the throw.
    out.finish->AddComponent<FinishAction>()->finishActionType =
        level.bouquetLane ? FinishActionType::ThrowBouqet : FinishActionType::Kiss;

    // The altar's kiss point is the centre of its top step, 0.28 above its foot.
    Spawn(CachedModel("KissAltar"), "KissAltar",
          Placement{{level.kissPoint.x, level.kissPoint.y - 0.28f, level.kissPoint.z}, level.finish.rotationY});
    out.kissPoint = Node("KissPoint", level.kissPoint, nullptr);
    out.groom = Spawn(CachedModel("Groom"), "Groom", level.groom);

    // A loser cries facing the kiss: the camera behind the player's bride
    // then films her with the couple beyond her, not the finish arch.
    GameObject* cry = world.CreateObject("CrySpots");
    for (size_t i = 0; i < level.crySpots.size(); ++i) {
        GameObject* spot = Node("CrySpot" + std::to_string(i + 1), level.crySpots[i], cry);
        Vector3 toKiss = level.kissPoint - level.crySpots[i];
        toKiss.y = 0;
        if (toKiss.sqrMagnitude() > 0.01f)
            spot->transform()->localRotation = engine::Quaternion::LookRotation(toKiss.normalized());
    }
    GameObject* waypoints = world.CreateObject("Waypoints");
    for (size_t i = 0; i < level.waypoints.size(); ++i)
        Node("Waypoint" + std::to_string(i + 1), level.waypoints[i], waypoints);
    GameObject* generators = world.CreateObject("Generators");
    for (const Generator& g : level.generators) {
        GameObject* o = Node(g.name, g.at.position, generators);
        o->transform()->localRotation = engine::Quaternion::Euler(0, g.at.rotationY, 0);
    }

    for (const PlacedModel& m : level.pickups) out.pickups.push_back(Spawn(CachedModel(m.model), m.name, m.at));
    for (const PlacedModel& m : level.obstacles) out.obstacles.push_back(Spawn(CachedModel(m.model), m.name, m.at));
    for (const PlacedModel& m : level.props) Spawn(CachedModel(m.model), m.name, m.at);

    for (const TriggerVolume& t : level.triggers) {
        GameObject* o = Node(t.name, t.position, nullptr);
        o->AddComponent<engine::BoxCollider>(t.size)->isTrigger = true;
        o->AddComponent<TriggerEvents>();
    }
    return out;
}

}  // namespace game
