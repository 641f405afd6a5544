/*
 * Builds the player's side of a level: her runner, the camera that follows her, the intro framing
 * and the behaviours of the placed obstacles. The order matters, because the camera's anchor hangs
 * on the finished runner and the intro framing must come after the camera has its race pose. Model
 * parts are looked up by name and may be absent, as may the camera and the intro object, and the
 * code that uses them allows for it. Obstacles pair with their file entries by index, and the
 * entry's model name decides which triggers and behaviour they get.
 */
#include "game/scenes/level_runners.h"

#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/bride.h"
#include "game/art/models/horse.h"
#include "game/art/models/props.h"
#include "game/art/particles/particle_presets.h"
#include "game/camera/ab_test_controller.h"
#include "game/camera/camera_shake.h"
#include "game/camera/player_camera_target.h"
#include "game/camera/simple_follow_cam.h"
#include "game/common/tags.h"
#include "game/flow/level_controller.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/runners/obstacle_controller.h"
#include "game/runners/obstacle_controller_force.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/shop_icon_studio.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using scene_parts::Child;
using scene_parts::SpawnBride;

// The bride's mover: her feet at the object's origin; the capsule's foot
// sits a little above them so the ground ray starts outside it.
constexpr float kMoverRadius = 0.3f, kMoverHeight = 1.7f, kMoverLift = 0.02f;

// Built on the first call and kept for the rest of the run, so later bonus levels reuse the model
// and the returned reference stays valid.
const engine::ModelData& HorseModel() {
    static const engine::ModelData model = engine::BuildHorse();
    return model;
}

// The particles are set up first and the object is then hidden, so an effect shows nothing until
// it is activated. Unless loop is passed, it plays through once, as the smoke puff and the splash
// do.
GameObject* Effect(const std::string& name, GameObject* parent, ParticlePreset preset, Vector3 at, bool loop = false) {
    GameObject* o = Child(name, parent, at);
    AddParticles(o, preset)->loop = loop;
    o->SetActive(false);
    return o;
}

// The two points must differ, since a zero direction has no heading.
Quaternion Looking(Vector3 from, Vector3 to) { return Quaternion::LookRotation(to - from); }

ControllerPlayer* BuildPlayer(const LevelFile& file) {
    engine::World& world = engine::World::Current();
    Vector3 start = file.starts.empty() ? Vector3::zero() : file.starts.front();
    GameObject* runner = world.CreateObject("Player");
    runner->tag = tags::kBridge;
    runner->transform()->localPosition = start;

    auto* mover = runner->AddComponent<engine::CharacterController>();
    mover->radius = kMoverRadius;
    mover->height = kMoverHeight;
    mover->center = {0, kMoverHeight / 2 + kMoverLift, 0};
    auto* body = runner->AddComponent<engine::CapsuleCollider>(kMoverRadius, kMoverHeight, 1,
                                                               Vector3{0, kMoverHeight / 2 + kMoverLift, 0});
    body->isTrigger = true;

    // The object the bride is parented to: the runner itself, or the horse's saddle on a bonus
    // level. If the horse has no such part she stays on the runner, with the horse still below it.
    GameObject* seat = runner;
    engine::Animator* horse = nullptr;
    if (file.isBonusLevel) {
        GameObject* horseModel = engine::SpawnModel(HorseModel(), runner->transform());
        horse = horseModel->AddComponent<engine::Animator>(engine::AnimatorControllers::Horse());
        if (GameObject* saddle = scene_parts::FindPart(horseModel, engine::HorseParts::Saddle)) seat = saddle;
    }
    GameObject* bride = SpawnBride(seat->transform());
    auto* animator = bride->AddComponent<engine::Animator>(engine::AnimatorControllers::Bride());
    animator->rootMotionTarget = runner->transform();  // her walk to the throw carries the runner
    // Her catalogue's icons are drawn while the level waits for the start tap.
    runner->AddComponent<ShopIconBaker>()->bride = DressFromShop(bride);

    auto* player = runner->AddComponent<ControllerPlayer>();
    // BuildPlayerFlag later turns this into the name on her flag, so it has to be set here, before
    // the rivals part is built.
    player->controllerName = LevelController::playerName;
    player->animator = animator;
    player->crown = scene_parts::FindPart(bride, engine::BrideParts::Crown);
    // A speed in the file wins; otherwise the level number picks the tier, so level 9 gives 8,
    // level 10 gives 11.2 and level 16 gives 11.8. levelIndex is shared static state and must hold
    // the right level before the build.
    player->speed = file.brideSpeed.value_or(PlayerTuning::SpeedFor(LevelController::levelIndex));
    player->jumpForce = PlayerTuning::kJumpForce;
    player->isBonusLevel = file.isBonusLevel;
    player->rotateSpeed = PlayerTuning::kRotateSpeed;
    player->defaultGravity = PlayerTuning::kGravity;
    player->dressGravity = PlayerTuning::kGravity;
    player->weddingDressGravity = PlayerTuning::kWeddingDressGravity;
    // Null unless this is a bonus level.
    player->horseAnimator = horse;
    player->veilGRP = scene_parts::FindPart(bride, engine::BrideParts::HelicopterRotor);
    player->bouqet = scene_parts::FindPart(bride, engine::BrideParts::Bouquet);
    player->shoeParticle = Effect("ShoeSparkles", runner, ParticlePreset::Sparkles, {0, 0.2f, 0}, true);
    player->weddingParticle = Effect("DressSparkles", runner, ParticlePreset::Sparkles, {0, 1, 0}, true);
    player->veilParticle = Effect("VeilSparkles", runner, ParticlePreset::Sparkles, {0, 1.7f, 0}, true);
    player->shitTrail = Effect("Trail", runner, ParticlePreset::MudTrail, {0, 0.3f, -0.4f}, true);
    player->smokePoof = Effect("SmokePoof", runner, ParticlePreset::SmokePuff, {0, 1.8f, 0});
    player->flyParticle = Effect("FlyParticle", runner, ParticlePreset::Sparkles, {0, 1.2f, 0}, true);

    GameObject* detector = Child("GroundDetector", runner);
    detector->AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.3f, 0.5f})->isTrigger = true;
    auto* ground = detector->AddComponent<GroundDetection>();
    ground->controller = player;
    // Made without a parent, so unlike the other effects it does not travel with the runner.
    ground->waterParticle = Effect("WaterSplash", nullptr, ParticlePreset::Splash, Vector3::zero());
    // BuildFollowCamera reaches the detector through this pointer to hand it the camera, so it
    // must be set before the player is returned.
    player->groundDetection = ground;
    return player;
}

SimpleFollowCam* BuildFollowCamera(const LevelFile& file, const LevelWorld& world, ControllerPlayer* player) {
    GameObject* runner = player->gameObject();
    // The anchor rides with the bride; the level's follow mark is its offset from her.
    GameObject* anchor = Child("CameraTarget", runner, file.followCamera.position);
    // Position and look-at are both offsets from the bride, so the result is a local rotation that
    // turns with her. A mark at (0, 4, -6) looking at (0, 1, 0) gives the direction (0, -3, 6):
    // forward and slightly down.
    anchor->transform()->localRotation = Looking(file.followCamera.position, file.followCamera.lookAt);

    GameObject* closeUp = Child("PlayerCameraTarget", runner);
    auto* closeUpCamera = closeUp->AddComponent<engine::Camera>();
    closeUpCamera->depth = 1;
    // Off from the start, so the close-up does not show during the race until something enables
    // it.
    closeUpCamera->SetEnabled(false);
    closeUp->AddComponent<PlayerCameraTarget>();

    // The anchor and the close-up camera exist even in a level without a camera, but the caller
    // then gets null and the ground detector's camFollow is left unset.
    if (!world.camera) return nullptr;
    // The camera is created in its race pose, which the follow behaviour records.
    world.camera->transform()->SetPositionAndRotation(anchor->transform()->position(), anchor->transform()->rotation());
    auto* follow = world.camera->AddComponent<SimpleFollowCam>();
    follow->playerTarget = anchor->transform();
    // A child of the camera, so it keeps its place in the view: 1.2 below the middle and 3 ahead.
    follow->diamondTarget = Child("DiamondTarget", world.camera, {0, -1.2f, 3})->transform();
    player->groundDetection->camFollow = follow;
    world.camera->AddComponent<CameraShake>();  // an obstacle hit shakes it
    return follow;
}

ABTestController* BuildIntroFraming() {
    GameObject* intro = engine::World::Current().Find("CameraIntro");
    // A level without an intro object gets no framing at all, and abTest stays null.
    if (!intro) return nullptr;
    // Created after the camera, so the race pose is recorded before the intro moves it.
    auto* ab = engine::World::Current().CreateObject("ABTestController")->AddComponent<ABTestController>();
    ab->cameraStartRef = intro->transform();
    return ab;
}

// A missing part is skipped. Body and box are pushed as a pair, so the same index in rb and
// colliders refers to one part. The body is kinematic, so physics does not move the part until
// that is switched off.
void MakePart(GameObject* part, Vector3 size, ObstacleControllerForce* obstacle) {
    if (!part) return;
    auto* body = part->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* box = part->AddComponent<engine::BoxCollider>(size);
    box->isTrigger = true;
    obstacle->rb.push_back(body);
    obstacle->colliders.push_back(box);
}

}  // namespace

void BuildObstacle(GameObject* o, const std::string& model) {
    // Handled before the Animator is added, so a box has none. Past this branch the object gets
    // the obstacle Animator, even if its model matches no case below.
    if (model == "Box") {
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        o->AddComponent<engine::BoxCollider>(Vector3{0.8f, 0.8f, 0.8f}, Vector3{0, 0.4f, 0})->isTrigger = true;
        o->AddComponent<ObstacleController>();
        return;
    }
    auto* anim = o->AddComponent<engine::Animator>(engine::AnimatorControllers::Obstacle());
    if (model == "ObstacleStack") {
        // Each trigger in this function is centred at half its height, here 2.3 / 2 = 1.15, so it
        // stands on the object's origin instead of reaching below it. Resize one and its centre
        // must follow.
        o->AddComponent<engine::BoxCollider>(Vector3{2.4f, 2.3f, 0.9f}, Vector3{0, 1.15f, 0})->isTrigger = true;
        auto* f = o->AddComponent<ObstacleControllerForce>();
        f->obstacleType = ObstacleType::Rigidbody;
        f->anim = anim;
        // Box names count from 1, so the last number is included.
        for (int k = 1; k <= engine::StackParts::kBoxes; ++k)
            MakePart(scene_parts::FindPart(o, engine::StackParts::Box(k)), {0.75f, 0.75f, 0.75f}, f);
    } else if (model == "Shredder") {
        o->AddComponent<engine::BoxCollider>(Vector3{2, 1.4f, 0.9f}, Vector3{0, 0.7f, 0})->isTrigger = true;
        auto* f = o->AddComponent<ObstacleControllerForce>();
        f->obstacleType = ObstacleType::Shredder;
        f->anim = anim;
        // The frame goes in before the blades, so with both present it is index 0 in the
        // obstacle's lists and the blades are index 1.
        MakePart(scene_parts::FindPart(o, engine::ShredderParts::Frame), {2, 1.3f, 0.7f}, f);
        MakePart(scene_parts::FindPart(o, engine::ShredderParts::Blades), {1.6f, 0.5f, 0.5f}, f);
    } else if (model == "MotherInLaw") {
        // She stands in a spot of her own whose animation answers hers; the
        // object between them turns to face the bride, so her own animation
        // plays on the model below it.
        engine::World& w = engine::World::Current();
        GameObject* spot = w.CreateObject(o->name + "Spot");
        // Copied before she is reparented, because her own position is zeroed below. Left in place
        // it would count twice: a model at z = 40 would end up at z = 80.
        spot->transform()->localPosition = o->transform()->localPosition;
        auto* spotAnim = spot->AddComponent<engine::Animator>(engine::AnimatorControllers::Obstacle());
        GameObject* facing = w.CreateObject(o->name + "Facing", spot->transform());
        o->transform()->SetParent(facing->transform(), false);
        o->transform()->localPosition = Vector3::zero();
        // Her placed rotation is dropped too, so her heading comes from the object above her
        // alone.
        o->transform()->localRotation = Quaternion::identity();
        // Trigger and behaviour sit on the turning object, not on the model, whose transform is
        // left to its animation.
        facing->AddComponent<engine::BoxCollider>(Vector3{1.2f, 1.8f, 1.2f}, Vector3{0, 0.9f, 0})->isTrigger = true;
        auto* f = facing->AddComponent<ObstacleControllerForce>();
        f->obstacleType = ObstacleType::MIL;
        f->anim = anim;
        f->parentAnim = spotAnim;
    }
}

LevelRunners BuildLevelRunners(const LevelFile& file, const LevelWorld& world) {
    LevelRunners out;
    out.player = BuildPlayer(file);
    out.followCam = BuildFollowCamera(file, world, out.player);
    out.abTest = BuildIntroFraming();
    // Entry i of the file must describe object i of the world, so both lists have to keep the same
    // order; the loop ends with the shorter one.
    for (size_t i = 0; i < world.obstacles.size() && i < file.obstacles.size(); ++i)
        BuildObstacle(world.obstacles[i], file.obstacles[i].model);
    return out;
}

}  // namespace game
