/*
 * Adds the diamond and bouquet counters, the pick-up slots, the result's reward figures and the
 * settings to a level screen that already stands. BuildWalletScreen creates the interface
 * elements, gives their texts, slots and buttons to the components that drive them, and then hands
 * those components to the level and UI controllers. The elements go under the screen's canvas or
 * its panels, whereas the collector and the settings controller get world objects of their own.
 * StackScreenLayers is a separate step that settles which layer is drawn over which, and it finds
 * the layers by name, so they have to exist by then.
 */
#include "game/scenes/wallet_screen.h"

#include "game/art/ui/ui_art.h"
#include "game/common/ui_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/rewarding_system.h"
#include "game/persistence/stored_keys.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pick_ups_bar.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_controller.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace n = wallet_names;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
// Counts both the slots in a row and the item pictures inside each slot, so a change here alters
// both.
constexpr int kSlots = 4;
// Rows of the result panels, from the panel's centre.
constexpr float kSlotsY = 145, kRewardY = 10;

using ui::Hidden;

engine::UIImage* Picture(GameObject* o, engine::SpritePtr sprite, engine::Color color = engine::Color::white()) {
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->preserveAspect = true;
    return img;
}

// A dark pill with an icon at its left and a number.
engine::Text* Counter(Transform* parent, const std::string& name, const std::string& textName, engine::SpritePtr icon,
                      Vector2 anchor, Vector2 position, Vector2 size) {
    // For a size of {300, 110} the icon is 94 square, 8 in from the left, and the number has font
    // size 66 in a box 190 wide that ends 16 before the right edge. The number is aligned right,
    // so more digits grow towards the icon.
    GameObject* pill = ui::Element(parent, name, anchor, position, size);
    auto* back = pill->AddComponent<engine::UIImage>();
    back->sprite = engine::UIArt::Bar();
    back->type = engine::UIImage::Type::Sliced;
    back->color = engine::Color(0.16f, 0.06f, 0.14f, 0.55f);
    back->raycastTarget = false;
    Picture(ui::Element(pill->transform(), name + "Icon", kLeft, {8, 0}, {size.y - 16, size.y - 16}), icon)
        ->raycastTarget = false;
    // The text must stay a direct child of the pill: BuildWalletScreen reaches the bouquet pill
    // through the text's parent in order to hide it.
    engine::Text* t =
        ui::Label(pill->transform(), textName, "0", size.y * 0.6f, kRight, {-16, 0}, {size.x - size.y, size.y});
    t->alignment = engine::TextAnchor::MiddleRight;
    return t;
}

// One slot: a white disc, a picture per item kind (all hidden), the tick.
PickUpUIItem* Slot(Transform* parent, const std::string& name, Vector2 position, float size) {
    GameObject* o = Hidden(ui::Element(parent, name, kCentre, position, {size, size}));
    Picture(o, engine::UIArt::Circle());
    auto* slot = o->AddComponent<PickUpUIItem>();
    // Pictures are added in id order, so the picture for id k stands at index k - 1.
    for (int id = 1; id <= kSlots; ++id)
        slot->pickUpImages.push_back(Hidden(Picture(ui::Element(o->transform(), name + "Item" + std::to_string(id),
                                                                kCentre, {0, 0}, {size * 0.78f, size * 0.78f}),
                                                    engine::UIArt::ItemIcon(id))
                                                ->gameObject()));
    // Made after the item pictures, so it lies over them, pushed 6 units out past the disc's
    // bottom right corner.
    slot->successImage =
        Hidden(Picture(ui::Element(o->transform(), name + "Done", {1, 0}, {6, -6}, {size * 0.45f, size * 0.45f}),
                       engine::UIArt::CheckMark())
                   ->gameObject());
    return slot;
}

// Builds a row of slots with its middle at `x0`. The 1.5 is half of the last index, 3, and has to
// change with kSlots or the row drifts sideways. With x0 = 0 the centres are at -195, -65, 65 and
// 195. Slot names count from 1.
std::vector<PickUpUIItem*> SlotRow(Transform* parent, const std::string& prefix, float y, float x0) {
    std::vector<PickUpUIItem*> slots;
    constexpr float size = 110, step = 130;
    for (int k = 0; k < kSlots; ++k)
        slots.push_back(Slot(parent, prefix + std::to_string(k + 1), {x0 + step * (k - 1.5f), y}, size));
    return slots;
}

// A diamond icon and a reward number, centred at `position` of the panel's centre.
engine::Text* RewardRow(Transform* panel, const std::string& rowName, const std::string& textName, Vector2 position,
                        float height, const std::string& caption = "") {
    GameObject* row = ui::Element(panel, rowName, kCentre, position, {700, height});
    // Without a caption the icon moves left, to keep icon and number together near the middle;
    // with one it makes room for the words on its left.
    float x = caption.empty() ? -120 : 20;
    if (!caption.empty()) {
        engine::Text* c =
            ui::Label(row->transform(), rowName + "Caption", caption, height * 0.5f, kLeft, {0, 0}, {340, height});
        c->color = engine::UIArt::kPink;
        c->outlineColor = engine::Color::white();
        c->alignment = engine::TextAnchor::MiddleLeft;
    }
    Picture(ui::Element(row->transform(), rowName + "Icon", kCentre, {x, 0}, {height * 0.85f, height * 0.85f}),
            engine::UIArt::Diamond());
    // The 160 is half the text's width of 320, so the box starts 60 right of the icon's centre.
    // Being aligned left, the number begins there however long it is: with x = -120 the box runs
    // from -60 to 260.
    engine::Text* t =
        ui::Label(row->transform(), textName, "0", height * 0.8f, kCentre, {x + 60 + 160, 0}, {320, height});
    t->alignment = engine::TextAnchor::MiddleLeft;
    return t;
}

// A gold badge at a button's top right corner: a diamond and an amount.
engine::Text* Badge(Transform* button, const std::string& name, const std::string& textName) {
    // The badge is pivoted at its own top right corner, so the offset makes it stick out 20 units
    // past the button at the top and the right. As the button's child it is shown and hidden with
    // it.
    GameObject* badge = ui::Element(button, name, kTopRight, {20, 20}, {240, 84});
    auto* back = badge->AddComponent<engine::UIImage>();
    back->sprite = engine::UIArt::Bar();
    back->type = engine::UIImage::Type::Sliced;
    back->color = engine::UIArt::kGold;
    back->raycastTarget = false;
    Picture(ui::Element(badge->transform(), name + "Icon", kLeft, {10, 0}, {64, 64}), engine::UIArt::Diamond())
        ->raycastTarget = false;
    engine::Text* amount = ui::Label(badge->transform(), textName, "0", 54, kRight, {-14, 0}, {150, 84});
    amount->alignment = engine::TextAnchor::MiddleRight;
    return amount;
}

// An on/off switch: a pill with its knob right (on, green) or left (off, grey).
GameObject* SwitchFace(Transform* parent, const std::string& name, bool on) {
    GameObject* face = ui::Element(parent, name, kCentre, {0, 0}, {200, 96});
    auto* track = face->AddComponent<engine::UIImage>();
    track->sprite = engine::UIArt::Bar();
    track->type = engine::UIImage::Type::Sliced;
    track->color = on ? engine::UIArt::kGreen : engine::Color(0.7f, 0.7f, 0.72f, 1);
    track->raycastTarget = false;
    // An 80 unit knob in a track 96 high leaves 8 above and below, and the same 8 is kept at the
    // end it rests against.
    Picture(ui::Element(face->transform(), name + "Knob", on ? kRight : kLeft, {on ? -8.0f : 8.0f, 0}, {80, 80}),
            engine::UIArt::Circle())
        ->raycastTarget = false;
    return face;
}

// Fills in only the visible half of an entry; the caller still has to set `prefsName` and `id`
// before handing it on.
SettingsObject SettingRow(Transform* card, const std::string& label, const std::string& switchName, float y,
                          std::function<void()> onClick) {
    SettingsObject entry;
    entry.settingText = ui::Label(card, switchName + "Label", label, 64, kCentre, {-170, y}, {460, 110});
    entry.settingText->color = engine::UIArt::kPink;
    entry.settingText->outlineColor = engine::Color::white();
    entry.settingText->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* button = ui::Element(card, switchName, kCentre, {250, y}, {200, 96});
    // The clear image is what takes the tap, since both faces ignore the pointer. It sits on the
    // button itself, so switching the faces on and off leaves the tap area as it is.
    auto* hit = button->AddComponent<engine::UIImage>();
    hit->color = engine::Color::clear();
    button->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    // The row starts with the on face showing and the off face hidden, so the two don't overlap.
    entry.switchOn = SwitchFace(button->transform(), switchName + "On", true);
    entry.switchOff = Hidden(SwitchFace(button->transform(), switchName + "Off", false));
    return entry;
}

// The controller stands on its own object rather than on the panel, so hiding the panel does not
// switch it off. The button listeners keep a plain pointer to it, so it has to live as long as
// they can be called.
SettingsController* BuildSettings(Transform* root, UIController* uic, const std::vector<WebLinkSpec>& links) {
    engine::World& world = engine::World::Current();
    auto* settings = world.CreateObject(n::kSettingsController)->AddComponent<SettingsController>();
    settings->uiController = uic;

    GameObject* button = ui::Element(root, n::kSettingsButton, kTopLeft, {40, -60}, {130, 130});
    Picture(button, engine::UIArt::Circle(), engine::UIArt::kPink);
    button->AddComponent<engine::Button>()->onClick.AddListener([settings] { settings->OpenSettings(); });
    ui::Label(button->transform(), "SettingsButtonLabel", "\u2261", 96, kCentre, {0, 4}, {130, 130});

    GameObject* panel = Hidden(ui::FullScreen(root, n::kSettingsPanel));
    ui::Shade(panel, 0.55f);
    GameObject* card = ui::Element(panel->transform(), "SettingsCard", kCentre, {0, 0}, {900, 1100});
    ui::Panel(card);
    Transform* c = card->transform();
    engine::Text* title = ui::Label(c, "SettingsTitle", "SETTINGS", 88, {0.5f, 1}, {0, -60}, {800, 140});
    title->color = engine::UIArt::kPink;
    title->outlineColor = engine::Color::white();
    // Entry k stands at index k: vibration 0, sound 1.
    SettingsObject vibration = SettingRow(c, "Vibration", n::kVibrationSwitch, 300,
                                          [settings] { settings->ChangeSettings(SettingsController::kVibration); });
    vibration.prefsName = StoredKeys::Vibration;
    vibration.id = SettingsController::kVibration;
    SettingsObject sound = SettingRow(c, "Sound", n::kSoundSwitch, 160,
                                      [settings] { settings->ChangeSettings(SettingsController::kSound); });
    sound.prefsName = StoredKeys::Sound;
    sound.id = SettingsController::kSound;
    // The list takes copies, so the key and id have to be set on each entry before this line.
    settings->settings = {vibration, sound};

    settings->privacyBTN =
        Hidden(ui::BigButton(c, n::kPrivacyButton, "PRIVACY", false, kCentre, {0, 20}, {600, 130}, [settings] {
                   settings->PrivacyLink();
               })->gameObject());
    // Two links are all the card has room for: they span -180 to -60 and -315 to -195 from its
    // centre. A third would reach from -450 to -330 and run into the close button, whose top is at
    // -350. Further links are ignored.
    for (size_t i = 0; i < links.size() && i < 2; ++i) {
        // Copied because the listener is called long after the caller's list may be gone.
        std::string url = links[i].url;
        ui::BigButton(c, "LinkButton" + std::to_string(i + 1), links[i].label, false, kCentre,
                      {0, -120 - 135 * static_cast<float>(i)}, {600, 120},
                      [settings, url] { settings->OpenLink(url); });
    }
    ui::BigButton(c, n::kCloseSettingsButton, "CLOSE", true, {0.5f, 0}, {0, 50}, {480, 150},
                  [settings] { settings->CloseSettings(); });
    settings->settingsPanel = panel;
    return settings;
}

// Needs the level controller's result panels and claim button to be in place already, because the
// rows and badges are hung from them here.
RewardingSystem* BuildRewards(Transform* root, LevelController* lc) {
    // Over both panels, in their rectangle: the slots under the title, and the boost at their right.
    GameObject* display = Hidden(ui::Element(root, n::kRewardingSystem, {0.5f, 0}, kResultPanelAt, kResultPanelSize));
    auto* rewards = display->AddComponent<RewardingSystem>();
    // Shifted 100 left to make room for the boost: the last slot ends at 150 and the boost's box
    // starts at 190.
    rewards->pickUpUIItems = SlotRow(display->transform(), "ResultSlot", kSlotsY, -100);
    rewards->boostPercentageText =
        ui::Label(display->transform(), n::kBoostText, "%0 Boost", 52, kCentre, {320, kSlotsY}, {260, 90});

    // Each reward row is a child of its panel and so appears with it. If the panel is missing the
    // row goes on the canvas root, so the rewarding system still gets its text.
    Transform* complete = lc->levelCompleted ? lc->levelCompleted->transform() : root;
    rewards->normalAmount = RewardRow(complete, "NormalReward", n::kNormalAmount, {0, kRewardY}, 110);
    // The tripled reward rides on the claim button as a badge, shown with it.
    if (lc->claimx3_BTN) rewards->xAmount = Badge(lc->claimx3_BTN->transform(), "XReward", n::kXAmount);

    Transform* fail = lc->levelFail ? lc->levelFail->transform() : root;
    rewards->failNormalAmount = RewardRow(fail, "FailReward", n::kFailNormalAmount, {0, kRewardY}, 110);
    // The fail panel's two videos: the tripled reward, and the skip beside retry.
    engine::Button* x3 = ui::BigButton(fail, n::kFailClaimx3Button, "CLAIM x3", true, {0.5f, 0}, {0, 205}, {720, 150},
                                       [lc] { lc->X3RewardAD(); });
    rewards->failMultMoney = Badge(x3->transform(), "FailXReward", n::kFailMultMoney);
    // Takes the right half of the bottom row, from 20 to 450 off the middle, leaving the left to
    // retry. Its top, at 180, stays 25 below the tripled claim.
    engine::Button* skip = ui::BigButton(fail, n::kSkipButton, "SKIP", false, {0.5f, 0}, {235, 30}, {430, 150},
                                         [lc] { lc->SkipLevelAd(); });
    rewards->skipMoney = Badge(skip->transform(), "SkipReward", n::kSkipMoney);
    return rewards;
}

}  // namespace

// The screen's canvas, level controller and UI controller must all be set, as they are used
// without a check. The panels inside the level controller may be null; the pieces meant for them
// then go on the canvas root.
WalletScreen BuildWalletScreen(const LevelScreen& screen, const std::vector<WebLinkSpec>& links) {
    engine::World& world = engine::World::Current();
    WalletScreen out;
    Transform* root = screen.canvas->transform();
    LevelController* lc = screen.levelController;
    UIController* uic = screen.uiController;

    // The wallet reads the stored total when it wakes, so its counters exist first.
    engine::Text* diamonds =
        Counter(root, n::kDiamondCounter, n::kDiamondText, engine::UIArt::Diamond(), kTopRight, {-40, -60}, {300, 110});
    // Under the progress bar, which runs below the diamonds.
    engine::Text* bouquets = Counter(root, n::kBouquetCounter, n::kBouquetText, engine::UIArt::Bouquet(), kTopRight,
                                     {-40, -300}, {300, 110});
    // Hides the whole pill, not just the number; the collector still gets the text below.
    Hidden(bouquets->transform()->parent()->gameObject());
    out.collector = world.CreateObject(n::kItemCollector)->AddComponent<ItemCollector>();
    out.collector->diamondText = diamonds;
    out.collector->bouqetText = bouquets;

    // Part of the in-race display, which the result hides: the result's own
    // slots stand on the panel.
    Transform* progression = lc->progressionPanel ? lc->progressionPanel->transform() : root;
    // The four slots reach 250 to either side of the middle, inside the bar's half width of 280.
    GameObject* barObject = ui::Element(progression, n::kPickUpsBar, {0.5f, 1}, {0, -560}, {560, 130});
    out.pickUpsBar = barObject->AddComponent<PickUpsBar>();
    out.pickUpsBar->pickUpUIItems = SlotRow(barObject->transform(), "PickUpSlot", 0, 0);

    out.rewardingSystem = BuildRewards(root, lc);
    // The result has slots of its own, so it is also given the bar that holds the ones used during
    // the race.
    out.rewardingSystem->pickUpsBar = out.pickUpsBar;
    out.settings = BuildSettings(root, uic, links);

    // From here the two controllers can reach the new parts; both were built without them.
    lc->collector = out.collector;
    lc->rewardingSystem = out.rewardingSystem;
    uic->pickUpsBar = out.pickUpsBar;
    uic->rewardingSystem = out.rewardingSystem;
    return out;
}

// Moves each named layer in turn to the end of the canvas's children, so the list reads from
// bottom to top and the settings panel ends up over the rest. Children not listed keep their order
// beneath, and names not found are skipped. A child added to the canvas afterwards lands on top,
// so this belongs after the last of them is built.
void StackScreenLayers(const LevelScreen& screen) {
    if (!screen.canvas) return;
    Transform* root = screen.canvas->transform();
    // The rewarding system must come after both result panels, or they would cover its slots and
    // boost text.
    for (const char* name : {screen_names::kResultBackground, screen_names::kLevelBar, screen_names::kStandings,
                             n::kDiamondCounter, screen_names::kLevelCompleted, screen_names::kLevelFail,
                             n::kRewardingSystem, screen_names::kLimitedOfferPanel, screen_names::kUnlockPanel,
                             screen_names::kInstruction, n::kSettingsPanel})
        if (Transform* t = root->Find(name)) t->SetSiblingIndex(root->childCount() - 1);
}

}  // namespace game
