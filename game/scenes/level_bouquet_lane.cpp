#include "game/scenes/level_bouquet_lane.h"

#include <map>
#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/catalogue.h"
#include "platform/anim/animator.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
namespace n = bouquet_lane_names;

// Built once per run: every level scene spawns the same three people.
const engine::ModelData& Model(const std::string& name) {
    static std::map<std::string, engine::ModelData> built;
    auto it = built.find(name);
    if (it == built.end()) it = built.emplace(name, engine::BuildModel(name).value_or(engine::ModelData{})).first;
    return it->second;
}

GameObject* Node(const char* name, GameObject* lane, engine::Vector3 at, float rotationY = 0) {
    GameObject* o = engine::World::Current().CreateObject(name, lane->transform());
    o->transform()->localPosition = at;
    o->transform()->localRotation = engine::Quaternion::Euler(0, rotationY, 0);
    return o;
}

GameObject* Person(const char* name, const char* model, GameObject* lane, const Placement& at,
                   engine::ControllerPtr controller) {
    GameObject* o = engine::SpawnModel(Model(model), lane->transform());
    o->name = name;
    o->transform()->localPosition = at.position;
    o->transform()->localRotation = engine::Quaternion::Euler(0, at.rotationY, 0);
    o->AddComponent<engine::Animator>(std::move(controller));
    return o;
}

}  // namespace

GameObject* BuildBouquetLane(const LevelFile& file) {
    if (!file.bouquetLane) return nullptr;
    const BouquetLane& b = *file.bouquetLane;
    GameObject* lane = engine::World::Current().CreateObject(n::kLane);
    Node(n::kThrowPoint, lane, b.throwPoint.position, b.throwPoint.rotationY);
    GameObject* cam = Node(n::kThrowCamera, lane, b.camera.position);
    cam->transform()->localRotation = engine::Quaternion::LookRotation(b.camera.lookAt - b.camera.position);
    Node(n::kLanding, lane, b.landing);
    Person(n::kCatcher, "BouquetCatcher", lane, b.catcher, engine::AnimatorControllers::Catcher())->SetActive(false);
    Person(n::kFather, "Father", lane, b.father, engine::AnimatorControllers::Groom());
    Person(n::kThrowGroom, "Groom", lane, b.groom, engine::AnimatorControllers::Groom());
    return lane;
}

}  // namespace game
