// Small headless scenes for the race: the runner fixture plus waypoint
// lists, rival brides of either kind, a level controller with its level
// record (kiss point, groom, cry spots) and a finish line.
#pragma once

#include <string>
#include <vector>

#include "game/finale/groom.h"
#include "game/flow/level.h"
#include "game/flow/main_controller.h"
#include "game/runners/character_controller_ai.h"
#include "game/runners/controller_ai.h"
#include "game/runners/finish_action.h"
#include "game/runners/level_end_kiss.h"
#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "game/runners/wandering_ai.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/ui/text.h"
#include "tests/game/runners/runner_fixture.h"
#include "tests/platform/core/log_has.h"

namespace game::testing {

using engine::testing::LogHas;

// Adds race parts to the runner fixture. The helpers return plain pointers to objects that the
// world owns, so a pointer is good only until its object is destroyed or the fixture ends. The
// helpers that wire several components do so between BeginBuild and EndBuild, so the parts are
// connected before the first frame.
struct RaceTest : RunnerTest {
    RaceTest() { MainController::levelCount = 9; }
    // The count is static, so it is put back to 0 and does not reach tests that use another
    // fixture.
    ~RaceTest() override { MainController::levelCount = 0; }

    // Waypoints with ids in list order; the last one is the finish's.
    NavmeshPoint* MakePoints(const std::vector<Vector3>& at) {
        world.BeginBuild();
        auto* list = world.CreateObject("NavmeshPoint")->AddComponent<NavmeshPoint>();
        for (size_t i = 0; i < at.size(); ++i) {
            GameObject* o = world.CreateObject("Waypoint" + std::to_string(i));
            o->transform()->localPosition = at[i];
            // The box is 3 high and its centre is raised by 1.5, so it stands on the waypoint's
            // position and does not reach below it.
            o->AddComponent<BoxCollider>(Vector3{6, 3, 1}, Vector3{0, 1.5f, 0})->isTrigger = true;
            auto* p = o->AddComponent<Point>();
            p->pointID = static_cast<int>(i);
            list->points.push_back(p);
        }
        // The mark goes on the point before the finish: with five points it is index 3. A list
        // with a single point has no mark.
        if (list->points.size() >= 2) list->points[list->points.size() - 2]->isLastPoint = true;
        list->pointCount = static_cast<int>(list->points.size());
        // The list must not be empty, because front() on an empty vector is undefined behaviour.
        list->firstPoint = list->crrCheckPoint = list->points.front();
        world.EndBuild();
        return list;
    }
    // Waypoints along +z, 10 apart, on the ground.
    NavmeshPoint* StraightPoints(int count) {
        // StraightPoints(4) gives z = 0, 10, 20 and 30, with isLastPoint on the one at 20. The
        // count must be at least 1, as MakePoints needs a first point.
        std::vector<Vector3> at;
        for (int i = 0; i < count; ++i) at.push_back({0, 0, 10.0f * i});
        return MakePoints(at);
    }

    // Builds a rival by hand and links her parts to each other. She does not run yet: the tests
    // set gameRunning and call Activate themselves. A null list is accepted and leaves her without
    // a current point, but a list that is given must hold at least one.
    ControllerAI* MakeRival(Vector3 feet, NavmeshPoint* points,
                            ControllerType kind = ControllerType::CharacterController,
                            const std::string& name = "Rival") {
        world.BeginBuild();
        GameObject* o = world.CreateObject(name);
        o->tag = "Bridge";
        o->layer = ControllerAI::kGroundLayer;
        o->transform()->localPosition = feet;
        auto* cc = o->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.7f;
        // Half the height is 0.85, so the capsule's lower end is 0.02 above the position given as
        // feet. The trigger capsule below has the same measures.
        cc->center = {0, 0.87f, 0};
        o->AddComponent<CapsuleCollider>(0.3f, 1.7f, 1, Vector3{0, 0.87f, 0})->isTrigger = true;
        // Only agent rivals get this component, so tests may use ai->agent for that kind alone.
        if (kind == ControllerType::NavMeshController) o->AddComponent<NavMeshAgent>();
        auto* wandering = o->AddComponent<WanderingAI>();
        auto* ai = o->AddComponent<ControllerAI>();
        wandering->controllerAI = ai;
        wandering->navmeshPoint = points;
        wandering->wanderTimer = 0.1f;
        wandering->currentPoint = points ? points->points.front() : nullptr;
        ai->wanderingAI = wandering;
        ai->controllerType = kind;
        ai->controllerName = name;
        ai->speed = 7;
        ai->currentSpeed = 7;
        ai->animator = o->AddComponent<Animator>(AnimatorControllers::Bride());
        ai->crown = Hidden(name + "Crown");
        GameObject* detector = world.CreateObject(name + "GroundDetector", o->transform());
        detector->AddComponent<BoxCollider>(Vector3{0.5f, 0.3f, 0.5f})->isTrigger = true;
        auto* ground = detector->AddComponent<GroundDetection>();
        ground->controller = ai;
        ai->groundDetection = ground;
        // The cry point is left unset here; GiveEnd fills it in for tests that need the ending.
        auto* kiss = o->AddComponent<LevelEndKiss>();
        kiss->controller = ai;
        world.EndBuild();
        return ai;
    }

    // A walkable navigation mesh over the floor (x −20..20, z from..to at height 0) and its surface.
    void NavFloor(float zFrom, float zTo) {
        // Two triangles form the rectangle, wound so that their normals point up as long as zFrom
        // is less than zTo. The object gets no collider, so tests in which a mover has to stand or
        // land also call Floor.
        TriangleMesh m;
        m.vertices = {{-20, 0, zFrom}, {-20, 0, zTo}, {20, 0, zTo}, {20, 0, zFrom}};
        m.indices = {0, 1, 2, 0, 2, 3};
        world.BeginBuild();
        GameObject* o = world.CreateObject("NavMesh");
        o->AddComponent<NavMeshSource>(m, NavArea::Walkable);
        o->AddComponent<NavMeshSurface>();
        world.EndBuild();
    }

    // The level controller with its level record, the kiss point and the groom (held disabled).
    struct Stage {
        LevelController* lc = nullptr;
        Level* level = nullptr;
        Groom* groom = nullptr;
    };
    // The groom stands 3 beyond the kiss point: a kiss at z = 90 puts him at 93. He is disabled,
    // so a test that wants him to act has to enable him or let the code under test do it.
    Stage MakeStage(Vector3 kissAt, bool bonus = false) {
        Stage s;
        world.BeginBuild();
        s.lc = MakeLevelController();
        s.lc->isBonusLevel = bonus;
        s.lc->levelCompleted = Hidden("LevelCompleted");
        s.lc->levelFail = Hidden("LevelFail");
        MakeUIController();
        s.level = world.CreateObject("Level")->AddComponent<Level>();
        s.lc->currentL = s.level;
        GameObject* kiss = world.CreateObject("KissPoint");
        kiss->transform()->localPosition = kissAt;
        s.level->kissPoint = kiss;
        GameObject* groom = world.CreateObject("Groom");
        groom->transform()->localPosition = kissAt + Vector3(0, 0, 3);
        s.groom = groom->AddComponent<Groom>();
        s.groom->animator = groom->AddComponent<Animator>(AnimatorControllers::Groom());
        s.groom->SetEnabled(false);
        s.level->groom = s.groom;
        world.EndBuild();
        return s;
    }
    GameObject* Spot(const std::string& name, Vector3 at) {
        GameObject* o = world.CreateObject(name);
        o->transform()->localPosition = at;
        return o;
    }
    // Rivals from MakeRival already have the component and only get a new cry point. For a runner
    // without one it is added and linked, so repeated calls never add a second.
    LevelEndKiss* GiveEnd(Controller* c, GameObject* cryPoint) {
        auto* kiss = c->GetComponent<LevelEndKiss>();
        if (!kiss) {
            kiss = c->gameObject()->AddComponent<LevelEndKiss>();
            kiss->controller = c;
        }
        kiss->cryPoint = cryPoint;
        return kiss;
    }
    // The line is 20 wide against the 6 of a waypoint, so a runner who has strayed past a
    // waypoint's edge still meets it.
    GameObject* FinishLine(float z) {
        GameObject* line = Box("FinishPoint", {0, 1, z}, {20, 3, 0.5f}, "FinishPoint", true);
        line->AddComponent<FinishAction>();
        return line;
    }
};

}  // namespace game::testing
