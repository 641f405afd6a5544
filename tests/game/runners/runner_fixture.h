// Small headless scenes for the runners and the camera: physics, the input
// module and a clean run state, a floor tagged "Floor", the player's bride
// built as the level scene builds her (mover, body trigger, ground detector,
// effects), and helpers to step frames and drag a finger.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/app/app_start.h"
#include "game/art/anim/animator_controllers.h"
#include "game/common/level_result.h"
#include "game/common/ui_controller.h"
#include "game/flow/level_controller.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/scenes/game_operations.h"
#include "game/services/config_debug.h"
#include "game/services/sdk_first_init.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/stored_settings.h"

namespace game::testing {

using namespace engine;

inline void ResetRunnerState() { ResetToAppStart(); }

struct RunnerTest : ::testing::Test {
    RunnerTest() {
        ResetRunnerState();
        world.AddModule(&input);
        world.AddModule(&physics);
    }
    ~RunnerTest() override { ResetRunnerState(); }

    // The modules outlive the objects.
    InputModule input;
    PhysicsWorld physics;
    World world;

    static constexpr double kFrame = 1.0 / 60;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged",
                    bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->tag = tag;
        o->transform()->localPosition = position;
        o->AddComponent<BoxCollider>(size)->isTrigger = trigger;
        return o;
    }
    // A walkable piece whose top is at height 0, from z = zFrom to z = zTo.
    GameObject* Floor(float zFrom = -20, float zTo = 20) {
        return Box("floor", {0, -0.5f, (zFrom + zTo) / 2}, {40, 1, zTo - zFrom}, "Floor");
    }

    LevelController* MakeLevelController() {
        GameObject* o = world.CreateObject("LevelController");
        return o->AddComponent<LevelController>();
    }
    UIController* MakeUIController() {
        GameObject* o = world.CreateObject("UIController");
        auto* ui = o->AddComponent<UIController>();
        ui->haptic = o->AddComponent<Haptics>();
        return ui;
    }

    GameObject* Hidden(const std::string& name) {
        GameObject* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    // The player's bride with feet at `feet`, facing +z, her fields set before she wakes.
    ControllerPlayer* MakePlayer(Vector3 feet = {0, 0, 0}, float speed = 8) {
        world.BeginBuild();
        GameObject* runner = world.CreateObject("Player");
        runner->tag = "Bridge";
        runner->transform()->localPosition = feet;
        auto* cc = runner->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.7f;
        cc->center = {0, 0.87f, 0};
        runner->AddComponent<CapsuleCollider>(0.3f, 1.7f, 1, Vector3{0, 0.87f, 0})->isTrigger = true;
        auto* p = runner->AddComponent<ControllerPlayer>();
        p->animator = runner->AddComponent<Animator>(AnimatorControllers::Bride());
        p->speed = speed;
        p->jumpForce = 7;
        p->defaultGravity = 20;
        p->rotateSpeed = 90;
        p->shoeParticle = Hidden("ShoeSparkles");
        p->weddingParticle = Hidden("DressSparkles");
        p->veilParticle = Hidden("VeilSparkles");
        p->shitTrail = Hidden("Trail");
        p->smokePoof = Hidden("SmokePoof");
        p->veilGRP = Hidden("VeilHelicopter");
        p->flyParticle = Hidden("FlyParticle");
        GameObject* detector = world.CreateObject("GroundDetector", runner->transform());
        detector->AddComponent<BoxCollider>(Vector3{0.5f, 0.3f, 0.5f})->isTrigger = true;
        auto* ground = detector->AddComponent<GroundDetection>();
        ground->controller = p;
        ground->waterParticle = Hidden("WaterSplash");
        p->groundDetection = ground;
        world.EndBuild();
        return p;
    }

    // A runner that is only a body trigger tagged "Bridge" and the runner record.
    Controller* MakeBody(const std::string& name, Vector3 at, int controllerId) {
        GameObject* o = world.CreateObject(name);
        o->tag = "Bridge";
        o->transform()->localPosition = at;
        o->AddComponent<BoxCollider>(Vector3{0.6f, 1.7f, 0.6f}, Vector3{0, 0.85f, 0})->isTrigger = true;
        // Game code moves her; like a runner's mover, her body may begin trigger contacts.
        o->AddComponent<Rigidbody>()->isKinematic = true;
        auto* c = o->AddComponent<Controller>();
        c->controllerId = controllerId;
        c->speed = 8;
        c->currentSpeed = 8;
        c->animator = o->AddComponent<Animator>(AnimatorControllers::Bride());
        return c;
    }

    void StartRace(ControllerPlayer* p) {
        LevelController::gameRunning = true;
        p->Activate();
    }

    // The finger, as the input module sees it.
    static constexpr PointerId kFinger{1, 0};
    Vector2 finger{270, 400};
    void Press() { input.PointerDown(kFinger, finger); }
    void DragBy(float dx) {
        finger.x += dx;
        input.PointerMove(kFinger, finger);
    }
    void Lift() { input.PointerUp(kFinger, finger); }
};

}  // namespace game::testing
