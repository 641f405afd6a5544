#include "game/scenes/race_screen.h"

#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_bar.h"
#include "game/flow/level_controller.h"
#include "game/flow/main_controller.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/standings.h"
#include "game/flow/touch_down.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
constexpr float kBarWidth = 760, kBarHeight = 34;

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

engine::UIImage* Filled(GameObject* o, engine::Color colour, float amount) {
    auto* image = o->AddComponent<engine::UIImage>();
    image->sprite = engine::UIArt::RoundedPanel();
    image->type = engine::UIImage::Type::Filled;
    image->fillMethod = engine::UIImage::FillMethod::Horizontal;
    image->color = colour;
    image->SetFillAmount(amount);
    return image;
}

engine::RectTransform* Marker(engine::Transform* bar, const std::string& name, engine::Color colour) {
    GameObject* o = ui::Element(bar, name, kCentre, {-kBarWidth / 2, 0}, {60, 60});
    auto* dot = o->AddComponent<engine::UIImage>();
    dot->sprite = engine::UIArt::Circle();
    dot->color = colour;
    return o->GetComponent<engine::RectTransform>();
}

RankingBar* BuildRankingBar(engine::Transform* root, LevelController* lc) {
    GameObject* barObject = Hidden(ui::Element(root, "RankingBar", kTop, {0, -40}, {kBarWidth, kBarHeight}));
    auto* bar = barObject->AddComponent<RankingBar>();
    auto* back = barObject->AddComponent<engine::UIImage>();
    back->sprite = engine::UIArt::RoundedPanel();
    back->color = engine::UIArt::kLightPink;
    bar->refRect = barObject->GetComponent<engine::RectTransform>();
    bar->fillImage2 =
        Filled(ui::Element(barObject->transform(), "LeaderFill", kCentre, {0, 0}, {kBarWidth, kBarHeight}),
               engine::Color(0.55f, 0.55f, 0.6f), 0);
    bar->fillImage = Filled(ui::Element(barObject->transform(), "PlayerFill", kCentre, {0, 0}, {kBarWidth, kBarHeight}),
                            engine::UIArt::kPink, 0);
    bar->firstRectTransform = Marker(barObject->transform(), "FirstMarker", engine::Color(1, 0.8f, 0.2f));
    bar->secondRectTransform = Marker(barObject->transform(), "SecondMarker", engine::UIArt::kPink);
    bar->firstRectTransform->gameObject()->SetActive(false);
    bar->secondRectTransform->gameObject()->SetActive(false);
    bar->levelController = lc;
    // The place sits under the bar's right end, below the diamond and bouquet counters.
    lc->rankTxt =
        ui::Label(barObject->transform(), "RankText", "4th", 72, kCentre, {kBarWidth / 2 - 70, -330}, {220, 100});
    return bar;
}

Standings* BuildStandings(engine::Transform* root) {
    // A small panel in the top left corner, below the settings button and
    // clear of the player's name tag: it stays on screen during the race.
    constexpr float kRow = 46, kTop = 69;
    GameObject* panel = Hidden(ui::Element(root, screen_names::kStandings, {0, 1}, {24, -200}, {330, 210}));
    ui::Panel(panel);
    auto* standings = panel->AddComponent<Standings>();
    GameObject* highlight = ui::Element(panel->transform(), "Highlight", kCentre, {0, kTop}, {300, 44});
    auto* glow = highlight->AddComponent<engine::UIImage>();
    glow->sprite = engine::UIArt::RoundedPanel();
    glow->color = engine::UIArt::kLightPink;
    standings->animator = panel->AddComponent<engine::Animator>(engine::AnimatorControllers::Standings(kRow));
    for (int k = 0; k < 4; ++k) {
        float y = kTop - kRow * k;
        engine::Text* name =
            ui::Label(panel->transform(), "StandingName" + std::to_string(k + 1), "", 34, kCentre, {-40, y}, {220, 44});
        name->color = engine::UIArt::kPink;
        name->outlineWidth = 0;
        standings->texts[k] = name;
        standings->diamondText[k] = ui::Label(panel->transform(), "StandingReward" + std::to_string(k + 1), "", 32,
                                              kCentre, {115, y}, {90, 44});
    }
    return standings;
}

LevelBar* BuildLevelBar(engine::Transform* root) {
    GameObject* barObject = ui::Element(root, screen_names::kLevelBar, kTop, {0, -560}, {800, 120});
    auto* bar = barObject->AddComponent<LevelBar>();
    bar->levelBarObj = barObject;
    // The bonus variant is live once the build holds the bonus scene; until
    // then a bonus slot would send the player to a scene that is not there.
    bar->isNoBonus = !engine::World::Current().scenes().Has(MainController::kBonusScene);
    bar->fillImage = Filled(ui::Element(barObject->transform(), "LevelBarFill", kCentre, {0, 0}, {720, 26}),
                            engine::UIArt::kPink, 0);
    for (int s = 0; s < 5; ++s) {
        float x = -360 + 180.0f * s;
        bar->lvlTexts1[s] =
            ui::Label(barObject->transform(), "LevelSlot" + std::to_string(s + 1), "", 44, kCentre, {x, 0}, {110, 110});
        GameObject* reached = Hidden(ui::Element(barObject->transform(), "LevelSlotReached" + std::to_string(s + 1),
                                                 kCentre, {x, 0}, {110, 110}));
        auto* disc = reached->AddComponent<engine::UIImage>();
        disc->sprite = engine::UIArt::Circle();
        disc->color = engine::UIArt::kPink;
        bar->lvlTexts2[s] = ui::Label(reached->transform(), "LevelSlotText" + std::to_string(s + 1), "", 44, kCentre,
                                      {0, 0}, {110, 110});
    }
    bar->levelIcons[0] = ui::Element(barObject->transform(), "BouquetIcon", kLeft, {830, 0}, {70, 70});
    bar->levelIcons[1] = ui::Element(barObject->transform(), "BonusIcon", kLeft, {830, 0}, {70, 70});
    // At the level's end the bar stands above the result panels.
    bar->targetTransform = ui::Element(root, "LevelBarEnd", kTop, {0, -260}, {10, 10})->transform();
    return bar;
}

}  // namespace

RaceScreen BuildRaceScreen(const LevelScreen& screen) {
    RaceScreen out;
    if (!screen.canvas || !screen.levelController) return out;
    engine::Transform* root = screen.canvas->transform();
    LevelController* lc = screen.levelController;
    out.rankingBar = BuildRankingBar(root, lc);
    out.standings = BuildStandings(root);
    out.levelBar = BuildLevelBar(root);
    lc->rankingBar = out.rankingBar;
    lc->standings = out.standings;
    lc->barMain = out.levelBar;
    lc->rankColors = {engine::Color(1, 0.8f, 0.2f), engine::Color::white()};
    if (screen.touchDown) {
        screen.touchDown->standings = out.standings->gameObject();
        screen.touchDown->levelBar = out.levelBar;
    }
    return out;
}

}  // namespace game
