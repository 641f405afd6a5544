// The race HUD's corner pieces do not cover one another at the reference
// size or on a wide window: the standings panel sits below the settings
// button and clear of the player's name tag.
#include <vector>

#include "game/flow/standings.h"
#include "game/scenes/level_scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

struct ScreenBox {
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct HudLayoutTest : GameTest {
    LevelScene scene;

    void Enter() {
        LevelFile file = TestLevel();
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
    }
    void LayOut(int width, int height) {
        for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>()) c->Layout(width, height);
    }
    ScreenBox Box(const std::string& name) { return Box(world.Find(name), name); }
    ScreenBox Box(engine::GameObject* o, const std::string& name) {
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        auto* rt = o->GetComponent<engine::RectTransform>();
        const engine::Rect r = rt->rect();
        const engine::Vector2 a = rt->localToScreen().Apply(r.min()), b = rt->localToScreen().Apply(r.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

TEST_F(HudLayoutTest, TheStandingsPanelCoversNeitherTheSettingsButtonNorTheNameTag) {
    Enter();
    // Shown as the race shows it.
    engine::GameObject* panel = scene.race.standings->gameObject();
    panel->SetActive(true);
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1080, 1920}, Size{540, 960}, Size{1440, 1920}}) {
        LayOut(size.width, size.height);
        const ScreenBox standings = Box(panel, "Standings");
        EXPECT_FALSE(standings.Overlaps(Box("SettingsButton"))) << size.width << "x" << size.height;
        EXPECT_FALSE(standings.Overlaps(Box("NameField"))) << size.width << "x" << size.height;
    }
}

}  // namespace
