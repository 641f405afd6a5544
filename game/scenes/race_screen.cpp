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
// The progress bar runs under the settings button and the diamond counter,
// across the screen, on a dark track so it reads over sky and track alike.
constexpr float kBarWidth = 800, kBarHeight = 40, kBarY = -225;
constexpr engine::Color kTrack(0.16f, 0.06f, 0.14f, 0.55f);

using ui::Hidden;

engine::UIImage* Picture(GameObject* o, engine::SpritePtr sprite, engine::Color colour) {
    auto* image = o->AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

engine::UIImage* Filled(GameObject* o, engine::Color colour, float amount) {
    auto* image = Picture(o, engine::UIArt::RoundedPanel(), colour);
    image->type = engine::UIImage::Type::Filled;
    image->fillMethod = engine::UIImage::FillMethod::Horizontal;
    image->SetFillAmount(amount);
    return image;
}

// A disc with a white ring, so it stands out from the fill behind it.
engine::RectTransform* Marker(engine::Transform* bar, const std::string& name, engine::Color colour) {
    GameObject* o = ui::Element(bar, name, kCentre, {-kBarWidth / 2, 0}, {72, 72});
    Picture(o, engine::UIArt::Circle(), engine::Color::white());
    Picture(ui::Element(o->transform(), name + "Dot", kCentre, {0, 0}, {54, 54}), engine::UIArt::Circle(), colour);
    return o->GetComponent<engine::RectTransform>();
}

RankingBar* BuildRankingBar(engine::Transform* root, LevelController* lc) {
    GameObject* barObject = Hidden(ui::Element(root, "RankingBar", kTop, {0, kBarY}, {kBarWidth, kBarHeight}));
    auto* bar = barObject->AddComponent<RankingBar>();
    Picture(barObject, engine::UIArt::Bar(), kTrack)->type = engine::UIImage::Type::Sliced;
    bar->refRect = barObject->GetComponent<engine::RectTransform>();
    bar->fillImage2 =
        Filled(ui::Element(barObject->transform(), "LeaderFill", kCentre, {0, 0}, {kBarWidth, kBarHeight}),
               engine::Color(1, 0.88f, 0.55f), 0);
    bar->fillImage = Filled(ui::Element(barObject->transform(), "PlayerFill", kCentre, {0, 0}, {kBarWidth, kBarHeight}),
                            engine::UIArt::kPink, 0);
    bar->firstRectTransform = Marker(barObject->transform(), "FirstMarker", engine::UIArt::kGold);
    bar->secondRectTransform = Marker(barObject->transform(), "SecondMarker", engine::UIArt::kPink);
    bar->firstRectTransform->gameObject()->SetActive(false);
    bar->secondRectTransform->gameObject()->SetActive(false);
    bar->levelController = lc;
    // The place sits at the right edge, under the diamond and bouquet counters.
    lc->rankTxt = ui::Label(barObject->transform(), "RankText", "4th", 72, kCentre, {390, -235}, {220, 100});
    return bar;
}

Standings* BuildStandings(engine::Transform* root) {
    // A small panel in the top left corner, below the settings button and
    // the progress bar: it stays on screen during the race, and the result
    // panels stand below it.
    constexpr float kRow = 46, kTop = 69;
    GameObject* panel = Hidden(ui::Element(root, screen_names::kStandings, {0, 1}, {24, -330}, {330, 210}));
    ui::Panel(panel);
    auto* standings = panel->AddComponent<Standings>();
    GameObject* highlight = ui::Element(panel->transform(), "Highlight", kCentre, {0, kTop}, {300, 44});
    Picture(highlight, engine::UIArt::RoundedPanel(), engine::UIArt::kLightPink);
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

// One slot of the level bar: an empty white circle with a pink ring and a
// pink number, and over it the pink disc of a reached slot.
void LevelSlot(LevelBar* bar, int s) {
    engine::Transform* parent = bar->levelBarObj->transform();
    const float x = -360 + 180.0f * s;
    const std::string k = std::to_string(s + 1);
    GameObject* ring = ui::Element(parent, "LevelSlotRing" + k, kCentre, {x, 0}, {104, 104});
    Picture(ring, engine::UIArt::Circle(), engine::UIArt::kPink);
    Picture(ui::Element(ring->transform(), "LevelSlotEmpty" + k, kCentre, {0, 0}, {84, 84}), engine::UIArt::Circle(),
            engine::Color::white());
    bar->lvlTexts1[s] = ui::Label(parent, "LevelSlot" + k, "", 44, kCentre, {x, 0}, {104, 104});
    bar->lvlTexts1[s]->color = engine::UIArt::kPink;
    bar->lvlTexts1[s]->outlineWidth = 0;
    GameObject* reached = Hidden(ui::Element(parent, "LevelSlotReached" + k, kCentre, {x, 0}, {104, 104}));
    Picture(reached, engine::UIArt::Circle(), engine::UIArt::kPink);
    bar->lvlTexts2[s] = ui::Label(reached->transform(), "LevelSlotText" + k, "", 44, kCentre, {0, 0}, {104, 104});
}

LevelBar* BuildLevelBar(engine::Transform* root) {
    // Before the race it stands under the name field; at the level's end
    // (`targetTransform`) under the settings button and the diamond counter.
    GameObject* barObject = ui::Element(root, screen_names::kLevelBar, kTop, {0, -480}, {800, 120});
    auto* bar = barObject->AddComponent<LevelBar>();
    bar->levelBarObj = barObject;
    // The bonus variant is live once the build holds the bonus scene; until
    // then a bonus slot would send the player to a scene that is not there.
    bar->isNoBonus = !engine::World::Current().scenes().Has(MainController::kBonusScene);
    Picture(ui::Element(barObject->transform(), "LevelBarTrack", kCentre, {0, 0}, {740, 36}), engine::UIArt::Bar(),
            kTrack)
        ->type = engine::UIImage::Type::Sliced;
    bar->fillImage = Filled(ui::Element(barObject->transform(), "LevelBarFill", kCentre, {0, 0}, {720, 26}),
                            engine::UIArt::kPink, 0);
    for (int s = 0; s < 5; ++s) LevelSlot(bar, s);
    bar->levelIcons[0] = ui::Element(barObject->transform(), "BouquetIcon", kLeft, {830, 0}, {70, 70});
    bar->levelIcons[1] = ui::Element(barObject->transform(), "BonusIcon", kLeft, {830, 0}, {70, 70});
    bar->targetTransform = ui::Element(root, "LevelBarEnd", kTop, {0, -190}, {10, 10})->transform();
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
