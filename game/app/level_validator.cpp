/*
 * Builds a level from its file into a world of its own and lists, as plain text, what would keep
 * it from playing well. CheckLevelFile loads and builds the level, then CheckLevelScene runs the
 * checks one after another; each appends to the same list, so a problem found by one does not stop
 * the next. The checks look objects up by name or by component type, and the one for the finish
 * also builds the navigation mesh when the scene has not. An empty list means no check objected.
 */
#include "game/app/level_validator.h"

#include <algorithm>
#include <cmath>

#include "game/app/level_validator_end_poses.h"
#include "game/app/level_validator_text.h"
#include "game/common/run_state.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/diamond.h"
#include "game/pickups/diamond_generator.h"
#include "game/runners/level_end_kiss.h"
#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/level_bouquet_lane.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/scene_parts.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets how many Start objects are looked for and the least number of cry spots.
constexpr int kRunners = 4;
constexpr float kSamePoint = 0.01f;  // path points closer than this lay on top of each other
// On the flat, a bride's body trigger and a diamond's collider meet within
// this much, with room to spare.
constexpr float kStartReach = 2.0f;

using validator_text::Decimal;
using validator_text::Format;

// Any object of that name, hidden ones included: the check is about what
// the scene holds, not what shows.
GameObject* Named(const engine::World& world, const std::string& name) {
    // The first match in the world's order wins; destroyed objects are passed over even while they
    // are still listed.
    for (const auto& o : world.objects())
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

void CheckWaypoints(const engine::World& world, std::vector<std::string>& problems) {
    auto* list = world.FindObjectOfType<NavmeshPoint>();
    if (!list || list->points.empty()) {
        problems.push_back("waypoints: none, the rivals have nothing to follow");
        return;
    }
    for (size_t i = 0; i < list->points.size(); ++i) {
        const Point* p = list->points[i];
        // A null entry is reported by itself, because the id test would dereference it.
        if (!p)
            problems.push_back("waypoint " + std::to_string(i) + ": missing from the list");
        else if (p->pointID != static_cast<int>(i))
            problems.push_back("waypoint " + std::to_string(i) + ": id is " + std::to_string(p->pointID) +
                               ", not its place " + std::to_string(i) + " in the list");
    }
    // Compares pointers, not ids, so a waypoint outside the list fails even when its id matches
    // one inside; null fails as well.
    auto inList = [&](const Point* p) {
        return p && std::find(list->points.begin(), list->points.end(), p) != list->points.end();
    };
    if (!inList(list->firstPoint)) problems.push_back("waypoints: firstPoint is not one of the waypoints");
    if (!inList(list->crrCheckPoint)) problems.push_back("waypoints: crrCheckPoint is not one of the waypoints");
}

void CheckFinishReachable(engine::World& world, std::vector<std::string>& problems) {
    GameObject* finish = Named(world, "FinishPoint");
    auto* surface = world.FindObjectOfType<engine::NavMeshSurface>();
    if (!finish) {
        problems.push_back("finish: the scene has no FinishPoint");
        return;
    }
    if (!surface) {
        problems.push_back("navigation mesh: the scene has none");
        return;
    }
    // An already built mesh is kept; building is tried only when there is none, and its failure
    // ends the check because no path could be computed.
    if (!surface->isBuilt() && !surface->BuildNavMesh()) {
        problems.push_back("navigation mesh: nothing walkable, it does not build");
        return;
    }
    Vector3 goal = finish->transform()->position();
    for (int k = 1; k <= kRunners; ++k) {
        // Object names count from 1 and messages from 0, so Start1 is reported as starts[0].
        GameObject* start = Named(world, "Start" + std::to_string(k));
        if (!start) {
            problems.push_back("starts[" + std::to_string(k - 1) + "]: the scene has no Start" + std::to_string(k));
            continue;
        }
        Vector3 from = start->transform()->position();
        engine::NavMeshPath path = surface->CalculatePath(from, goal);
        std::string which = "starts[" + std::to_string(k - 1) + "]: ";
        // Invalid is sorted out first; the branch after it reads the last corner, so it relies on
        // an incomplete path having at least one.
        if (path.status == engine::NavMeshPathStatus::Invalid)
            problems.push_back(which + "the start " + Format(from) + " is not on the navigation mesh");
        else if (!path.complete())
            problems.push_back(
                which + "the finish " + Format(goal) + " is not reachable on the navigation mesh; the path ends at " +
                Format(path.corners.back()) + ", " + Decimal(Vector3::Distance(path.corners.back(), goal)) + " short");
    }
}

void CheckCrySpots(const engine::World& world, std::vector<std::string>& problems) {
    // Counting stops at the first gap: with CrySpot1, CrySpot2 and CrySpot4 the answer is 2.
    int spots = 0;
    while (Named(world, "CrySpot" + std::to_string(spots + 1))) ++spots;
    // At least 4 are needed even if fewer LevelEndKiss components are found; a fifth one raises
    // the need to 5.
    int runners = std::max(kRunners, static_cast<int>(world.FindObjectsOfType<LevelEndKiss>().size()));
    if (spots < runners)
        problems.push_back("crySpots: too few cry spots, " + std::to_string(spots) + " for " + std::to_string(runners) +
                           " runners");
}

void CheckGenerators(const LevelFile& file, const engine::World& world, std::vector<std::string>& problems) {
    for (size_t i = 0; i < file.generators.size(); ++i) {
        const Generator& g = file.generators[i];
        std::string which = "generators[" + std::to_string(i) + "] '" + g.name + "': ";
        if (g.count <= 0) problems.push_back(which + "count is " + std::to_string(g.count) + ", it lays nothing");
        // The negated form also catches NaN, which `spacing <= 0` would let through.
        if (!(g.spacing > 0))
            problems.push_back(which + "spacing is " + Decimal(g.spacing) + ", it lays everything at one point");
    }
    for (const DiamondGenerator* g : world.FindObjectsOfType<DiamondGenerator>()) {
        std::string which = "diamond run '" + g->gameObject()->name + "': ";
        if (g->rangeBetween.y < g->rangeBetween.x || g->rangeCount.y < g->rangeCount.x)
            problems.push_back(which + "a range is inverted (high below low)");
        else if (g->CannotAdvance())
            problems.push_back(which + "gap and count can never be more than 0, the laying never moves on");
        // Starts at 1 to compare each point with the one before, so a run of no or one point
        // passes. Only the first coinciding pair is reported.
        for (size_t k = 1; k < g->points.size(); ++k) {
            if (Vector3::Distance(g->points[k]->position(), g->points[k - 1]->position()) < kSamePoint) {
                problems.push_back(which + "path points " + std::to_string(k - 1) + " and " + std::to_string(k) +
                                   " stand at one place (spacing 0), its diamonds stack up");
                break;
            }
        }
    }
}

// A bride standing at a start must not touch a diamond: she would collect it
// before the start tap. A run lays its diamonds at its path points lifted and
// moved up to `kOffset` along world z, so every place of that span counts.
void CheckDiamondsClearOfStarts(const engine::World& world, std::vector<std::string>& problems) {
    std::vector<std::pair<std::string, Vector3>> starts;
    // A missing start is skipped here; CheckFinishReachable is the check that reports it.
    for (int k = 1; k <= kRunners; ++k)
        if (GameObject* start = Named(world, "Start" + std::to_string(k)))
            starts.emplace_back(start->name, start->transform()->position());
    // Height is ignored. The z span is taken off before measuring, which gives the nearest place
    // the diamond can lie: 1.5 apart in x and 2 in z with a span of 1 leaves dz 1 and a gap of
    // about 1.8, under the reach of 2.
    auto flatGap = [](Vector3 a, Vector3 b, float zSpan) {
        float dx = a.x - b.x;
        float dz = std::max(0.0f, std::fabs(a.z - b.z) - zSpan);
        return std::sqrt(dx * dx + dz * dz);
    };
    // Stops at the first start within reach, so one place gives one problem at most; the return
    // value tells the caller whether it found one.
    auto check = [&](const std::string& which, Vector3 at, float zSpan) {
        for (const auto& [name, from] : starts) {
            if (flatGap(at, from, zSpan) >= kStartReach) continue;
            problems.push_back(which + "a diamond " + Format(at) + " can lie within " + Decimal(kStartReach) +
                               " m of " + name + ", a bride there collects it before the start tap");
            return true;
        }
        return false;
    };
    // One bad point is enough to report the run; the break leaves its other points and goes on to
    // the next run.
    for (const DiamondGenerator* g : world.FindObjectsOfType<DiamondGenerator>())
        for (size_t k = 0; k < g->points.size(); ++k)
            if (check("diamond run '" + g->gameObject()->name + "' point " + std::to_string(k) + ": ",
                      g->points[k]->position(), DiamondGenerator::kOffset))
                break;
    // A single diamond is checked at its exact place, with a span of 0, and each one within reach
    // is listed.
    for (const Diamond* d : world.FindObjectsOfType<Diamond>())
        check("diamond '" + d->gameObject()->name + "': ", d->transform()->position(), 0);
}

void CheckBouquetLane(const engine::World& world, std::vector<std::string>& problems) {
    GameObject* lane = Named(world, bouquet_lane_names::kLane);
    if (!lane) {
        problems.push_back("bouquet lane: missing, the scene has no BouquetLane");
        return;
    }
    std::string missing;
    for (const char* name : bouquet_lane_names::kChildren)
        if (!scene_parts::FindBelow(lane, name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty()) problems.push_back("bouquet lane: BouquetLane lacks " + missing);
}

// The long-lived services of a scene keep their first copy for the run; a
// check builds scenes of its own, so it lets them go with its world.
void ForgetServices() {
    // RunState outlives the world, so its pointers would be left pointing at objects that ended
    // with it.
    RunState& run = RunState::Current();
    run.sfxManager = nullptr;
    run.configDebug = nullptr;
    run.sdkFirstInit = nullptr;
    DataManager::ResetRunValues();
}

}  // namespace

std::vector<std::string> CheckLevelScene(const LevelFile& file, engine::World& world) {
    std::vector<std::string> problems;
    CheckWaypoints(world, problems);
    CheckFinishReachable(world, problems);
    CheckCrySpots(world, problems);
    CheckGenerators(file, world, problems);
    CheckDiamondsClearOfStarts(world, problems);
    CheckBouquetLane(world, problems);
    CheckEndPoses(world, problems);
    return problems;
}

LevelFileCheck CheckLevelFile(const std::string& path) {
    RegisterGameOperations();
    LevelFileCheck check;
    auto level = LoadLevelFile(path, LevelScreenNames());
    if (!level) {
        // The loader names the file itself; the caller does too.
        std::string message = level.error();
        // For the path "a.json" the message "a.json: bad field" becomes "bad field"; the 2 skips
        // the colon and the space.
        if (message.rfind(path + ": ", 0) == 0) message = message.substr(path.size() + 2);
        check.problems.push_back(message);
        return check;
    }
    check.loaded = true;
    check.levelName = level.value().levelName;
    {
        // The scope destroys the world before ForgetServices clears what its objects left in the
        // shared state.
        engine::World world;
        world.BeginBuild();
        BuildLevelScene(level.value());
        world.EndBuild();
        check.problems = CheckLevelScene(level.value(), world);
    }
    ForgetServices();
    return check;
}

}  // namespace game
