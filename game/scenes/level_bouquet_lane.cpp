/*
 * Builds the bouquet lane's objects from the level file and wires the throw's behaviours to each
 * other. Positions come straight from the file, as the lane object itself is never moved. The
 * people and markers are made first, then the catcher's, control's and thrower's links are filled
 * in, since they point at one another. Two links reach outside the lane: the AB test controller
 * receives the meters and the finish action receives the throw control, each only if it already
 * exists in the world.
 */
#include "game/scenes/level_bouquet_lane.h"

#include <map>
#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/catalogue.h"
#include "game/art/models/characters.h"
#include "game/art/models/props.h"
#include "game/art/particles/particle_presets.h"
#include "game/camera/ab_test_controller.h"
#include "game/finale/catch_bouqet.h"
#include "game/finale/markers.h"
#include "game/finale/meters_animation.h"
#include "game/finale/tap_timing_throw_control.h"
#include "game/finale/throw_bouqet.h"
#include "game/runners/finish_action.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/speed_meter_screen.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace n = bouquet_lane_names;

// Built once per run: every level scene spawns the same people and markers.
const engine::ModelData& Model(const std::string& name) {
    // References into a std::map stay valid as it grows, so callers may keep the result. A name
    // BuildModel does not know is stored as an empty model and not tried again.
    static std::map<std::string, engine::ModelData> built;
    auto it = built.find(name);
    if (it == built.end()) it = built.emplace(name, engine::BuildModel(name).value_or(engine::ModelData{})).first;
    return it->second;
}

// Beside the lane, inside its edge, alternating sides so neighbours do not hide each other.
constexpr float kMarkerSide = 2.6f;

// Cached by score, because each marker's model differs.
const engine::ModelData& MarkerModel(int score) {
    static std::map<int, engine::ModelData> built;
    auto it = built.find(score);
    if (it == built.end()) it = built.emplace(score, engine::BuildLaneMarker(score)).first;
    return it->second;
}

// The position and rotation are local to the lane.
GameObject* Node(const char* name, GameObject* lane, Vector3 at, float rotationY = 0) {
    GameObject* o = engine::World::Current().CreateObject(name, lane->transform());
    o->transform()->localPosition = at;
    o->transform()->localRotation = engine::Quaternion::Euler(0, rotationY, 0);
    return o;
}

// Spawns a model under the lane at its place in the file and gives it an Animator, which
// BuildBouquetLane later fetches for the father and groom.
GameObject* Person(const char* name, const char* model, GameObject* lane, const Placement& at,
                   engine::ControllerPtr controller) {
    GameObject* o = engine::SpawnModel(Model(model), lane->transform());
    o->name = name;
    o->transform()->localPosition = at.position;
    o->transform()->localRotation = engine::Quaternion::Euler(0, at.rotationY, 0);
    o->AddComponent<engine::Animator>(std::move(controller));
    return o;
}

// A marker beside the lane where each score lands the bouquet, facing back
// up the lane. Each waits at nothing (its pop's first pose) until the
// meters start it.
MetersAnimation* BuildMarkers(GameObject* lane, const BouquetLane& b) {
    GameObject* meters = Node(n::kMeters, lane, Vector3::zero());
    meters->SetActive(false);  // shown when the throw begins
    auto* animation = meters->AddComponent<MetersAnimation>();
    // A second switch besides the object's own: activating the meters does not start the
    // animation, which has to be enabled as well.
    animation->SetEnabled(false);
    // The landing point's own forward: the lane's direction (throwPoint's heading).
    engine::Quaternion heading = engine::Quaternion::Euler(0, b.throwPoint.rotationY, 0);
    // With a heading of 0, along is +z and side is +x; any other heading turns both, so the row
    // follows the lane.
    Vector3 along = heading * Vector3::forward(), side = heading * Vector3::right();
    for (int score = 1; score <= n::kMarkers; ++score) {
        GameObject* marker = engine::SpawnModel(MarkerModel(score), meters->transform());
        marker->name = "Meter" + std::to_string(score);
        // Score 1 stands one kStepPerPoint past the landing point and score 10 stands ten. The
        // spacing uses the throw's own constant, so the markers stay true to where the bouquet
        // lands if it changes.
        Vector3 at = b.landing + along * (ThrowBouqet::kStepPerPoint * static_cast<float>(score));
        // Odd scores go to the left, at -2.6, and even ones to the right.
        marker->transform()->localPosition = at + side * (score % 2 ? -kMarkerSide : kMarkerSide);
        marker->transform()->localRotation = heading;
        auto* pop = marker->AddComponent<engine::Animator>(engine::AnimatorControllers::PopIn());
        // Step comes before the animator is disabled, so that the first pose is applied; without
        // it the markers would stand at full size as soon as the meters are shown.
        pop->Step(0);  // the pop's first pose: nothing to see
        pop->SetEnabled(false);
        // Pushed in score order: index 0 is Meter1.
        animation->animators.push_back(pop);
    }
    return animation;
}

// The burst is a child of the catcher, 2.2 above her origin, so it goes where she goes. It is
// hidden until the catch needs it.
GameObject* Confetti(GameObject* catcher) {
    GameObject* o = scene_parts::Child(n::kConfetti, catcher, {0, 2.2f, 0});
    AddParticles(o, ParticlePreset::Confetti);
    o->SetActive(false);
    return o;
}

}  // namespace

GameObject* BuildBouquetLane(const LevelFile& file) {
    if (!file.bouquetLane) return nullptr;
    const BouquetLane& b = *file.bouquetLane;
    GameObject* lane = engine::World::Current().CreateObject(n::kLane);
    // The objects below the lane are created in the order that kChildren lists; keep the two in
    // step.
    GameObject* throwPoint = Node(n::kThrowPoint, lane, b.throwPoint.position, b.throwPoint.rotationY);
    GameObject* cam = Node(n::kThrowCamera, lane, b.camera.position);
    // The file gives a point to look at, not an angle, so the rotation is taken from the direction
    // between the two marks.
    cam->transform()->localRotation = engine::Quaternion::LookRotation(b.camera.lookAt - b.camera.position);
    GameObject* landing = Node(n::kLanding, lane, b.landing, b.throwPoint.rotationY);
    GameObject* catcher =
        Person(n::kCatcher, "BouquetCatcher", lane, b.catcher, engine::AnimatorControllers::Catcher());
    catcher->SetActive(false);
    GameObject* father = Person(n::kFather, "Father", lane, b.father, engine::AnimatorControllers::Groom());
    GameObject* groom = Person(n::kThrowGroom, "Groom", lane, b.groom, engine::AnimatorControllers::Groom());
    // An empty mark at the same place and heading as the groom, found by its GroomPoint component
    // and unaffected if he moves.
    Node(n::kGroomPoint, lane, b.groom.position, b.groom.rotationY)->AddComponent<GroomPoint>();
    MetersAnimation* meters = BuildMarkers(lane, b);
    // Found only if the controller was built before the lane; otherwise the link is skipped
    // without a message.
    if (auto* ab = engine::FindObjectOfType<ABTestController>()) ab->meters = meters->gameObject();

    auto* catchBouqet = catcher->AddComponent<CatchBouqet>();
    catchBouqet->conffetti = Confetti(catcher);
    catchBouqet->bouqet = scene_parts::FindPart(catcher, engine::CatcherParts::Bouquet);

    // Both behaviours are added before either is wired, because each holds a pointer to the other.
    auto* control = lane->AddComponent<TapTimingThrowControl>();
    auto* thrower = lane->AddComponent<ThrowBouqet>();
    thrower->tapTimingThrowControl = control;
    thrower->point = landing->transform();
    control->throwBouqet = thrower;
    control->speedMeterTemplate = SpeedMeterTemplate();
    control->camRef = cam->transform();
    control->throwPoint = throwPoint->transform();
    control->catchBouqet = catchBouqet;
    control->groom = groom->GetComponent<engine::Animator>();
    control->father = father->GetComponent<engine::Animator>();
    control->metersAnimation = meters;
    catchBouqet->tapTimingThrowControl = control;
    // As with the AB test controller, the finish must already stand in the world, or it never
    // learns of the throw control.
    if (auto* finish = engine::FindObjectOfType<FinishAction>()) finish->tapTimingThrowControl = control;
    return lane;
}

}  // namespace game
