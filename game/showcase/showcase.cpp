#include "game/showcase/showcase.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/models/catalogue.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game {

namespace {

// Every model of the catalogue on a grid, facing the camera.
void BuildShowcase(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->transform()->localPosition = {0, 9, -16};
    cam->transform()->localRotation = engine::Quaternion::Euler(28, 0, 0);
    engine::GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);

    const auto& models = engine::ModelCatalogue();
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(models.size()))));
    for (size_t i = 0; i < models.size(); ++i) {
        auto model = engine::BuildModel(models[i].name);
        if (!model) continue;
        engine::GameObject* root = engine::SpawnModel(*model);
        float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * 3.0f;
        float z = static_cast<float>(i / columns) * 3.0f;
        root->transform()->localPosition = {x, 0, z};
        root->transform()->localRotation = engine::Quaternion::Euler(0, 180, 0);
    }
}

}  // namespace

void RegisterShowcase(engine::World& world) {
    world.scenes().Register(kShowcaseScene, "Showcase", [&world] { BuildShowcase(world); });
}

}  // namespace game
