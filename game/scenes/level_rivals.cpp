/*
 * Adds to an already built level the rivals, the walkable mesh and waypoints that guide them, and
 * the finale behaviours on the kiss point, the groom and the player. Mesh and waypoints come
 * before the rivals, because each rival's wandering driver is handed the waypoint list and starts
 * at its first entry. The player, the level controller, the kiss point and the groom may each be
 * null, and the work that needs them is then left out. Last, the runners are listed in the level
 * controller, the player ahead of the rivals.
 */
#include "game/scenes/level_rivals.h"

#include <algorithm>
#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/ui/flags.h"
#include "game/art/models/bride.h"
#include "game/art/particles/particle_presets.h"
#include "game/common/tags.h"
#include "game/finale/crown_rotate.h"
#include "game/finale/groom.h"
#include "game/finale/markers.h"
#include "game/flow/level_controller.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/runners/level_end_kiss.h"
#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "game/runners/wandering_ai.h"
#include "game/scenes/name_flags.h"
#include "game/scenes/scene_parts.h"
#include "game/settings/flag_name_generate.h"
#include "game/settings/player_name.h"
#include "platform/anim/animator.h"
#include "platform/core/triangle_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using scene_parts::Child;
using scene_parts::SpawnBride;

// An index into FlagDesigns(), so it depends on the order of that list: rearranging the designs
// changes her flag.
constexpr size_t kPlayerFlagDesign = 5;  // the big pink heart

// The capsule's centre sits at half the height plus the lift, 0.85 + 0.02 = 0.87, which leaves its
// foot 0.02 above the runner's origin. The player's mover uses the same three numbers in
// level_runners.cpp; change both together to keep the bodies equal.
constexpr float kMoverRadius = 0.3f, kMoverHeight = 1.7f, kMoverLift = 0.02f;
constexpr float kMaxBridgedGap = 8;  // the mesh carries the rivals' agents over gaps this short

// Splits the quad along the diagonal a-c, so the corners must come in order around its edge, and
// their direction decides which way the face points. The base is read before the corners are
// added: a second quad starts at 4 and appends 4, 5, 6, 4, 6, 7.
void AddQuad(engine::TriangleMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (Vector3 v : {a, b, c, d}) mesh.vertices.push_back(v);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// The top of every piece, and a strip over each short gap between two
// pieces, so the agents' track is one piece from the start to the altar.
engine::TriangleMesh TrackNavMesh(const LevelFile& file) {
    engine::TriangleMesh mesh;
    // The far edge of the previous piece, carried into the next turn of the loop. It is read from
    // the second piece on, so the file must list its pieces in running order.
    Vector3 lastEnd;
    float lastWidth = 0;
    for (size_t i = 0; i < file.track.size(); ++i) {
        const TrackPiece& p = file.track[i];
        const engine::Vector2 deck = p.DeckSize();
        const float w = deck.x, l = deck.y;
        Quaternion r = Quaternion::Euler(0, p.at.rotationY, 0);
        Vector3 c = p.at.position;
        // A ramp's top climbs `rise` from its near end to its far end.
        float rise = p.model == "TrackRamp" ? p.rise : 0;
        // Turns a point on the piece's deck into a world position. The term z / l + 0.5 goes from
        // 0 at the near end to 1 at the far end: with a rise of 2 and a length of 10, z = -5 gives
        // height 0, z = 0 gives 1 and z = 5 gives 2.
        auto at = [&](float x, float z) { return c + r * Vector3(x, rise * (z / l + 0.5f), z); };
        AddQuad(mesh, at(-w / 2, -l / 2), at(-w / 2, l / 2), at(w / 2, l / 2), at(w / 2, -l / 2));
        Vector3 start = at(0, -l / 2);
        if (i > 0) {
            // Measured between the middles of the two facing edges, height included. Up to 0.01
            // the pieces count as touching, and beyond kMaxBridgedGap no strip is laid.
            float gap = Vector3::Distance(lastEnd, start);
            if (gap > 0.01f && gap <= kMaxBridgedGap) {
                // The narrower deck sets the strip's width: pieces 4 and 3 wide give a half width
                // of 1.5. Both ends are laid across by the new piece's rotation, even if the
                // previous piece faces another way.
                float half = std::min(w, lastWidth) / 2;
                Vector3 side = r * Vector3(half, 0, 0);
                AddQuad(mesh, lastEnd - side, start - side, start + side, lastEnd + side);
            }
        }
        lastEnd = at(0, l / 2);
        lastWidth = w;
    }
    return mesh;
}

void BuildNavMesh(const LevelFile& file) {
    GameObject* o = engine::World::Current().CreateObject("NavMesh");
    // The triangles are already in world coordinates, so the object is given no position of its
    // own.
    o->AddComponent<engine::NavMeshSource>(TrackNavMesh(file), engine::NavArea::Walkable);
    o->AddComponent<engine::NavMeshSurface>();
}

Point* MakePoint(GameObject* o, int id) {
    o->AddComponent<engine::BoxCollider>(Vector3{6, 3, 1}, Vector3{0, 1.5f, 0})->isTrigger = true;
    auto* point = o->AddComponent<Point>();
    point->pointID = id;
    return point;
}

// The file's waypoints in track order, then one at the kiss point: the
// waypoint after the last.
NavmeshPoint* BuildWaypoints(const LevelFile& file, const LevelWorld& world) {
    engine::World& w = engine::World::Current();
    auto* list = w.CreateObject("NavmeshPoint")->AddComponent<NavmeshPoint>();
    // Names count from 1 and point ids from 0, so index 0 is "Waypoint1". An object of that name
    // already in the world is reused where it stands; the file's position serves only when there
    // is none.
    for (size_t i = 0; i < file.waypoints.size(); ++i) {
        GameObject* o = w.Find("Waypoint" + std::to_string(i + 1));
        if (!o) o = Child("Waypoint" + std::to_string(i + 1), nullptr, file.waypoints[i]);
        list->points.push_back(MakePoint(o, static_cast<int>(i)));
    }
    // Done before the finish is appended, so the mark falls on the file's own last waypoint while
    // lastPoint is the finish. With three waypoints in the file, index 2 carries isLastPoint and
    // index 3 becomes lastPoint.
    if (!list->points.empty()) list->points.back()->isLastPoint = true;
    Vector3 end = world.kissPoint ? world.kissPoint->transform()->position() : file.kissPoint;
    // The size is read before the push, which keeps the id equal to the point's index in the list.
    list->points.push_back(MakePoint(Child("WaypointFinish", nullptr, end), static_cast<int>(list->points.size())));
    list->pointCount = static_cast<int>(list->points.size());
    list->firstPoint = list->points.front();
    list->crrCheckPoint = list->points.front();
    list->crrCheckPointID = 0;
    list->lastPoint = list->points.back();
    return list;
}

// Runner 0 is the player and the rivals follow from 1, so "CrySpot1" is hers and "CrySpot2"
// belongs to the first rival.
GameObject* CrySpot(size_t runner) { return engine::World::Current().Find("CrySpot" + std::to_string(runner + 1)); }

FlagNameGenerate* BuildFlag(GameObject* runner, GameObject* bride) {
    auto* flag = Child("Flag", runner)->AddComponent<FlagNameGenerate>();
    flag->flags = engine::UIArt::FlagDesigns();
    NameFlag widgets = BuildNameFlag(runner->name + "Flag", bride);
    flag->flagImage = widgets.flag;
    flag->nameText = widgets.name;
    // Nothing to show until the race start draws her flag and name.
    flag->Close();
    return flag;
}

// The player's flag is always the same heart; her name is the one she typed.
void BuildPlayerFlag(ControllerPlayer* player, LevelController* levelController) {
    NameFlag widgets = BuildNameFlag("PlayerFlag", player->animator ? player->animator->gameObject() : nullptr);
    widgets.flag->sprite = engine::UIArt::FlagDesigns()[kPlayerFlagDesign];
    widgets.name->text = player_name::ShownName(player->controllerName);
    if (levelController) levelController->FlagNameText = widgets.name;
}

ControllerAI* BuildRival(const LevelFile& file, size_t index, const RivalEntry& entry, NavmeshPoint* points,
                         ControllerPlayer* player) {
    engine::World& world = engine::World::Current();
    // The first start is the player's, so rival 0 takes starts[1].
    Vector3 start = index + 1 < file.starts.size() ? file.starts[index + 1] : Vector3::zero();
    GameObject* runner = world.CreateObject("Rival" + std::to_string(index + 1));
    runner->tag = tags::kBridge;
    runner->layer = ControllerAI::kGroundLayer;
    runner->transform()->localPosition = start;

    auto* mover = runner->AddComponent<engine::CharacterController>();
    mover->radius = kMoverRadius;
    mover->height = kMoverHeight;
    mover->center = {0, kMoverHeight / 2 + kMoverLift, 0};
    runner
        ->AddComponent<engine::CapsuleCollider>(kMoverRadius, kMoverHeight, 1,
                                                Vector3{0, kMoverHeight / 2 + kMoverLift, 0})
        ->isTrigger = true;
    // Only the agent kind walks the mesh; the mover kind has no agent to wake after a shortcut.
    if (entry.controllerType == ControllerType::NavMeshController) {
        auto* agent = runner->AddComponent<engine::NavMeshAgent>();
        // The same speed goes to the ControllerAI below; change them together, or the agent and
        // the controller disagree.
        agent->speed = RivalTuning::kSpeed;
        agent->acceleration = RivalTuning::kAgentAcceleration;
        agent->angularSpeed = RivalTuning::kAgentTurn;
        agent->radius = RivalTuning::kAgentRadius;
        agent->height = kMoverHeight;
    }

    GameObject* bride = SpawnBride(runner->transform());
    auto* animator = bride->AddComponent<engine::Animator>(engine::AnimatorControllers::Bride());

    auto* wandering = runner->AddComponent<WanderingAI>();
    auto* ai = runner->AddComponent<ControllerAI>();
    // Driver and controller point at each other, so both components must exist before either is
    // wired.
    wandering->controllerAI = ai;
    wandering->navmeshPoint = points;
    wandering->wanderTimer = RivalTuning::kWanderTimer;
    wandering->posOffset = entry.posOffset;
    wandering->currentPointIndex = 0;
    // BuildWaypoints always ends its list with the finish point, so there is a first entry to
    // take.
    wandering->currentPoint = points->points.front();

    ai->wanderingAI = wandering;
    ai->controllerType = entry.controllerType;
    ai->player = player;
    ai->animator = animator;
    ai->speed = RivalTuning::kSpeed;
    ai->currentSpeed = RivalTuning::kSpeed;
    ai->crown = scene_parts::FindPart(bride, engine::BrideParts::Crown);
    if (ai->crown) ai->crown->AddComponent<CrownRotate>();
    ai->flyParticle = Child("FlyParticle", runner, {0, 1.2f, 0});
    AddParticles(ai->flyParticle, ParticlePreset::Sparkles)->loop = true;
    ai->flyParticle->SetActive(false);
    ai->flagName = BuildFlag(runner, bride);

    GameObject* detector = Child("GroundDetector", runner);
    detector->AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.3f, 0.5f})->isTrigger = true;
    auto* ground = detector->AddComponent<GroundDetection>();
    ground->controller = ai;
    ai->groundDetection = ground;

    auto* kiss = runner->AddComponent<LevelEndKiss>();
    kiss->controller = ai;
    kiss->cryPoint = CrySpot(index + 1);
    return ai;
}

}  // namespace

LevelRivals BuildLevelRivals(const LevelFile& file, const LevelWorld& world, ControllerPlayer* player,
                             LevelController* levelController) {
    LevelRivals out;
    // Which layers collide is set once at app start (SetUpPhysicsLayers).

    if (world.kissPoint) world.kissPoint->AddComponent<KissPoint>();
    if (world.groom) {
        // A separate object without a parent, so this mark stays where the groom was placed even
        // if he moves later.
        Child("GroomPoint", nullptr, world.groom->transform()->position())->AddComponent<GroomPoint>();
        out.groom = world.groom->AddComponent<Groom>();
        out.groom->animator = world.groom->GetComponent<engine::Animator>();
        if (!out.groom->animator)
            out.groom->animator = world.groom->AddComponent<engine::Animator>(engine::AnimatorControllers::Groom());
        // He starts switched off, so his behaviour waits until other code enables it.
        out.groom->SetEnabled(false);
    }

    if (player) {
        auto* kiss = player->gameObject()->AddComponent<LevelEndKiss>();
        kiss->controller = player;
        kiss->cryPoint = CrySpot(0);
        if (player->crown) player->crown->AddComponent<CrownRotate>();
        BuildPlayerFlag(player, levelController);
    }

    if (!file.waypoints.empty()) {
        BuildNavMesh(file);
        out.navmeshPoint = BuildWaypoints(file, world);
        // Stops at the shorter list, counting the start the player uses: three rival entries with
        // three starts give two rivals.
        for (size_t i = 0; i < file.rivals.size() && i + 1 < file.starts.size(); ++i)
            out.rivals.push_back(BuildRival(file, i, file.rivals[i], out.navmeshPoint, player));
    }

    if (levelController) {
        levelController->player = player;
        // Cleared first, so a controller that already held runners does not keep them beside the
        // new ones.
        levelController->controllers.clear();
        if (player) levelController->controllers.push_back(player);
        for (ControllerAI* ai : out.rivals) levelController->controllers.push_back(ai);
    }
    // Without waypoints, rivals stays empty and navmeshPoint null; without a groom in the world,
    // groom is null.
    return out;
}

}  // namespace game
