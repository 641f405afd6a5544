/*
 * Builds the result's overlay on the level screen's canvas and returns the Celebration behaviour
 * wired to it. The confetti and both banners are made hidden here; this code plays nothing itself.
 * References come from three places: the level controller, the wallet screen and the player's own
 * components, so those must be built first. Without a canvas or level controller nothing is made,
 * while a missing reward system, collector or player just leaves its links unset.
 */
#include "game/scenes/celebration_screen.h"

#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/celebration.h"
#include "game/flow/level_controller.h"
#include "game/flow/rewarding_system.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller.h"
#include "game/runners/level_end_kiss.h"
#include "game/scenes/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr int kPieces = 70;

using ui::Hidden;

// A banner that pops in over the race, above the bride.
GameObject* Banner(engine::Transform* root, const std::string& name, const std::string& text, float size,
                   engine::Color colour) {
    GameObject* o = Hidden(ui::Element(root, name, kCentre, {0, 330}, {1000, 320}));
    o->AddComponent<engine::Animator>(engine::AnimatorControllers::PopIn());
    // The text hangs below the banner object, so it is shown and scaled with the banner's pop.
    engine::Text* t = ui::Label(o->transform(), name + "Text", text, size, kCentre, {0, 0}, {1000, 320});
    t->color = colour;
    t->outlineWidth = 10;
    return o;
}

}  // namespace

Celebration* BuildCelebration(const LevelScreen& screen, const WalletScreen& wallet, Controller* player) {
    if (!screen.canvas || !screen.levelController) return nullptr;
    engine::Transform* root = screen.canvas->transform();
    LevelController* lc = screen.levelController;
    auto* c = engine::World::Current().CreateObject("Celebration")->AddComponent<Celebration>();

    GameObject* confetti = Hidden(ui::FullScreen(root, "Confetti"));
    const engine::Color colours[] = {engine::UIArt::kPink, engine::UIArt::kGold, engine::Color::white(),
                                     engine::Color(0.55f, 0.9f, 0.85f), engine::Color(0.75f, 0.6f, 1.0f)};
    for (int k = 0; k < kPieces; ++k) {
        // Pieces are parked 2000 units off the centre until something moves them. Counting from
        // ConfettiPiece1, the first and then every third piece is 26 wide, the others 18.
        GameObject* piece = ui::Element(confetti->transform(), "ConfettiPiece" + std::to_string(k + 1), kCentre,
                                        {0, -2000}, {k % 3 == 0 ? 26.0f : 18.0f, 30});
        auto* image = piece->AddComponent<engine::UIImage>();
        // The 5 is the length of colours; change both together, or the index runs past the array.
        image->color = colours[k % 5];
        image->raycastTarget = false;
    }
    c->confetti = confetti;
    c->winBanner = Banner(root, "WinBanner", "1st!", 260, engine::UIArt::kGold);
    c->lossBanner = Banner(root, "LossBanner", "So close!", 140, engine::UIArt::kLightPink);

    c->levelCompleted = lc->levelCompleted;
    c->levelFail = lc->levelFail;
    c->rewardingSystem = wallet.rewardingSystem;
    if (wallet.rewardingSystem) {
        c->completeAmount = wallet.rewardingSystem->normalAmount;
        c->failAmount = wallet.rewardingSystem->failNormalAmount;
    }
    if (wallet.collector) c->walletText = wallet.collector->diamondText;
    // Looked up once, so the kiss component must already be on the player.
    if (player) c->playerKiss = player->GetComponent<LevelEndKiss>();
    return c;
}

}  // namespace game
