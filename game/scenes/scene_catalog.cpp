#include "game/scenes/scene_catalog.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/world.h"

namespace game {

namespace {

void BuildMain(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->transform()->localPosition = {0, 3, -8};
    engine::GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);
}

}  // namespace

void RegisterScenes(engine::World& world) {
    world.scenes().Register(0, "Main", [&world] { BuildMain(world); });
}

}  // namespace game
