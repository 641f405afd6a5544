#include "game/scenes/loading_scene.h"

#include "game/art/ui/ui_art.h"
#include "game/common/tags.h"
#include "game/flow/main_controller.h"
#include "game/persistence/version_control.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/services_prefab.h"
#include "game/scenes/ui_kit.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

// This build's data version and the steps it takes from any other. The
// merges keep what the player owns and add catalogue entries that are new;
// nothing is wiped, since the builds before the version file kept progress
// in the stored settings too.
Version DataVersion() {
    Version v;
    v.versionNumber = 1;
    v.updateShopSystemData = true;
    v.updateUnlockedSystemData = true;
    return v;
}

// What the loading scene's first frame does not show: the services (their
// sounds are synthesised as they are made), the data-version check (which
// may write its file) and the loader. They are made on the frame after the
// first, so the first picture reaches the screen without waiting for them;
// the check still runs before the loader is shown.
class LoadingStart : public engine::Behaviour {
public:
    int levelCount = 0;
    engine::UIImage* fill = nullptr;
    engine::Text* text = nullptr;

    void Start() override { StartSequence(BuildTheRest()); }

private:
    engine::Sequence BuildTheRest() {
        co_await engine::NextFrame{};
        engine::World& world = *gameObject()->world();
        world.BeginBuild();  // the new objects wake together, once their fields are set
        BuildServices();
        auto* main = world.CreateObject("MainController")->AddComponent<MainController>();
        main->levels.resize(static_cast<size_t>(levelCount));
        for (int k = 0; k < levelCount; ++k) main->levels[static_cast<size_t>(k)] = k + 1;
        main->fillImage = fill;
        main->m_Text = text;
        // The loader waits, hidden, until the data version has been checked.
        main->gameObject()->SetActive(false);
        auto* version = world.CreateObject("VersionControl")->AddComponent<VersionControl>();
        version->currentVersion = DataVersion();
        version->mainController = main->gameObject();
        world.EndBuild();
    }
};

}  // namespace

void BuildLoadingScene(int levelCount) {
    engine::World& world = engine::World::Current();
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::UIArt::kLightPink;

    engine::GameObject* canvas = ui::Canvas("LoadingUI");
    engine::Transform* root = canvas->transform();
    ui::Label(root, "Title", "ALTAR DASH", 150, {0.5f, 0.5f}, {0, 380}, {1000, 220})->color = engine::UIArt::kPink;
    engine::GameObject* bar = ui::Element(root, screen_names::kProgressBar, {0.5f, 0.5f}, {0, -200}, {800, 80});
    auto* back = bar->AddComponent<engine::UIImage>();
    back->sprite = engine::UIArt::Bar();
    back->type = engine::UIImage::Type::Sliced;
    engine::GameObject* fillObject = ui::FullScreen(bar->transform(), screen_names::kProgressFill);
    auto* fill = fillObject->AddComponent<engine::UIImage>();
    fill->sprite = engine::UIArt::Bar();
    fill->color = engine::UIArt::kPink;
    fill->type = engine::UIImage::Type::Filled;
    fill->fillMethod = engine::UIImage::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    engine::Text* text = ui::Label(root, screen_names::kProgressText, "%0", 72, {0.5f, 0.5f}, {0, -320}, {600, 110});

    auto* start = world.CreateObject("LoadingStart")->AddComponent<LoadingStart>();
    start->levelCount = levelCount;
    start->fill = fill;
    start->text = text;
}

}  // namespace game
