/*
 * Builds the widgets for the rewarded videos and fills the data they present. BuildRewardPanels
 * adds the progress picture, the unlock panel and the offer panel to an existing level canvas, and
 * stores pointers to them in the level controller and the rewarding system. FillRewardContent
 * works on the run's data instead, giving unlocks and offers their sprites and tying offers to
 * shop items. Both panels start hidden. The button callbacks hold raw pointers to the controller
 * and the panels, so those must live as long as the buttons can be pressed.
 */
#include "game/scenes/reward_panels.h"

#include <map>

#include "game/art/ui/ui_art.h"
#include "game/common/run_state.h"
#include "game/flow/level_controller.h"
#include "game/flow/limited_offer_control.h"
#include "game/flow/rewarding_system.h"
#include "game/scenes/ui_kit.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_system.h"
#include "game/shop/unlocked_item_panel.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace r = reward_names;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

using ui::Hidden;

// Pictures are decoration: with `raycastTarget` off they take no taps, so art lying over a button
// does not block it. `preserveAspect` keeps a sprite's proportions when its box has another shape.
engine::UIImage* Picture(GameObject* o, engine::SpritePtr sprite, engine::Color colour = engine::Color::white()) {
    auto* image = o->AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Title(Transform* parent, const std::string& name, const std::string& text, float y) {
    engine::Text* t = ui::Label(parent, name, text, 80, kTop, {0, y}, {860, 120});
    t->color = engine::UIArt::kPink;
    t->outlineColor = engine::Color::white();
    return t;
}

// Here `y` counts from the middle of the parent, while in Title it counts from the top edge, so
// the same number means different places in the two helpers.
engine::Text* Body(Transform* parent, const std::string& name, const std::string& text, float y, float height) {
    engine::Text* t = ui::Label(parent, name, text, 48, kCentre, {0, y}, {780, height});
    t->color = engine::UIArt::kPlum;
    t->outlineWidth = 0;
    return t;
}

// A full-screen modal: a dark veil and a card in the middle.
Transform* Modal(Transform* root, const std::string& name, const std::string& cardName, GameObject*& panel) {
    // Two objects come out of this: `panel` is the whole modal, the one to show or hide, and the
    // returned transform is the card inside it, where the caller puts its widgets.
    panel = Hidden(ui::FullScreen(root, name));
    ui::Shade(panel, 0.6f);
    GameObject* card = ui::Element(panel->transform(), cardName, kCentre, {0, 60}, {900, 1180});
    ui::Panel(card);
    return card->transform();
}

// The complete panel's picture of the unlock in progress: the item dark,
// and over it the item in colour, filled from the bottom up to the progress.
void BuildUnlockProgress(Transform* complete, RewardingSystem* rewards) {
    GameObject* holder = ui::Element(complete, r::kUnlockProgress, {1, 1}, {-30, 150}, {230, 230});
    Picture(holder, engine::UIArt::Circle(), engine::UIArt::kLightPink);
    // The coloured picture is a child of the dark one and has the same 180 by 180 box, so the two
    // line up and showing the silhouette brings both on screen.
    GameObject* silhouette = Hidden(ui::Element(holder->transform(), r::kUnlockedSilhouette, kCentre, {0, 0}, {180, 180}));
    rewards->unlockedImageSilhouette = Picture(silhouette, engine::UIArt::Crown(), engine::Color(0.24f, 0.12f, 0.2f, 0.45f));
    GameObject* fill = ui::Element(silhouette->transform(), r::kUnlockedImage, kCentre, {0, 0}, {180, 180});
    auto* image = Picture(fill, engine::UIArt::Crown());
    image->type = engine::UIImage::Type::Filled;
    image->fillMethod = engine::UIImage::FillMethod::Vertical;
    // At 0 none of the colour shows, only the dark shape; at 0.5 the lower half would be in
    // colour.
    image->SetFillAmount(0);
    rewards->unlockedImage = image;
}

UnlockedItemPanel* BuildUnlockPanel(Transform* root, LevelController* lc) {
    GameObject* panel = nullptr;
    Transform* card = Modal(root, screen_names::kUnlockPanel, "UnlockCard", panel);
    auto* unlocked = panel->AddComponent<UnlockedItemPanel>();
    Title(card, "UnlockTitle", "NEW ITEM UNLOCKED!", -60)->fontSize = 66;
    GameObject* glow = ui::Element(card, "UnlockGlow", kCentre, {0, 170}, {460, 460});
    Picture(glow, engine::UIArt::Circle(), engine::UIArt::kLightPink);
    // The crown is only the starting sprite. The image is kept in the panel component so that the
    // picture can be changed without searching the scene for it.
    unlocked->unlockedImage = Picture(ui::Element(glow->transform(), "UnlockPicture", kCentre, {0, 0}, {350, 350}),
                                      engine::UIArt::Crown());
    Body(card, "UnlockText", "Watch a video to add it to your collection!", -150, 120);
    ui::BigButton(card, r::kUnlockVideoButton, "\u25B6 GET IT", true, kBottom, {0, 200}, {640, 150},
                  [lc] { lc->UnlockAd(); });
    // This button is hidden separately from the panel, so opening the panel does not bring it up;
    // it appears only when something activates `missOutButton`.
    unlocked->missOutButton = Hidden(ui::BigButton(card, r::kMissOutButton, "NO THANKS", false, kBottom, {0, 50},
                                                   {460, 120}, [unlocked] { unlocked->ClickMissOutButton(); })
                                         ->gameObject());
    // The controller gets the panel's object, while the component goes back to the caller, which
    // hands it to the rewarding system.
    lc->unlockPanel = panel;
    return unlocked;
}

// The offer stands over the top of the complete panel without a veil over
// the rest: its buttons, and the panel's claim and next buttons below it,
// all take taps, so the offer never stops the player from moving on.
LimitedOfferPanel* BuildOfferPanel(Transform* root, LevelController* lc) {
    GameObject* panel = Hidden(ui::FullScreen(root, screen_names::kLimitedOfferPanel));
    auto* offer = panel->AddComponent<LimitedOfferPanel>();
    // Low enough to stay under the level bar on a squat (3:4) screen.
    GameObject* cardObject = ui::Element(panel->transform(), "OfferCard", kBottom, {0, 430}, {900, 680});
    ui::Panel(cardObject);
    Transform* card = cardObject->transform();
    engine::Text* title = ui::Label(card, "OfferTitle", "LIMITED OFFER", 72, kTop, {0, -22}, {860, 110});
    title->color = engine::UIArt::kPink;
    title->outlineColor = engine::Color::white();
    offer->offerNameText = ui::Label(card, r::kOfferNameText, "", 48, kTop, {0, -140}, {840, 70});
    offer->offerNameText->color = engine::UIArt::kPlum;
    offer->offerNameText->outlineWidth = 0;
    GameObject* glow = ui::Element(card, "OfferGlow", kCentre, {0, 25}, {190, 190});
    Picture(glow, engine::UIArt::Circle(), engine::UIArt::kLightPink);
    offer->offerImage =
        Picture(ui::Element(glow->transform(), "OfferPicture", kCentre, {0, 0}, {150, 150}), engine::UIArt::Dress());
    // This text and the gem text fill the same box, so only one of them should be active at a
    // time. The gem text is hidden below, which makes the description the one on show at first.
    offer->offerDescriptionText = Body(card, r::kOfferDescriptionText, "", -130, 100);
    // The gem text stands where the description does, in the gold of the diamonds.
    offer->offerGemText = Body(card, r::kOfferGemText, "", -130, 100);
    offer->offerGemText->color = engine::Color(0.85f, 0.55f, 0.05f);
    // Body sets size 48; both texts go down to 38 together so that they look alike when one
    // replaces the other.
    for (engine::Text* t : {offer->offerDescriptionText, offer->offerGemText}) t->fontSize = 38;
    Hidden(offer->offerGemText->gameObject());
    // The two widths, 520 and 290, and the side offsets of 30 make 870 of the card's 900, which
    // leaves 30 between the buttons. Widening either one eats into that gap.
    ui::BigButton(card, r::kOfferVideoButton, "\u25B6 GET IT FREE", true, {0, 0}, {30, 25}, {520, 120},
                  [lc] { lc->ShowOfferVideo(); });
    // Declining only hides the panel. The controller is not told, and the object stays in the
    // scene, so it can be shown again.
    ui::BigButton(card, r::kOfferCloseButton, "NO THANKS", false, {1, 0}, {-30, 25}, {290, 120},
                  [panel] { panel->SetActive(false); });
    lc->limitedOfferPanel = offer;
    return offer;
}

}  // namespace

engine::SpritePtr RewardPicture(const std::string& name) {
    namespace art = engine::UIArt;
    // The table holds functions rather than sprites, so building it makes no art; a picture is
    // asked for only when its name is looked up.
    static const std::map<std::string, engine::SpritePtr (*)()> pictures = {
        {"crown", art::Crown},     {"veil", art::Veil},   {"dress", art::Dress},
        {"bouquet", art::Bouquet}, {"heels", art::Heels}, {"diamond", art::Diamond}};
    auto it = pictures.find(name);
    if (it != pictures.end()) return it->second();
    SayOnce("Reward picture: no picture named '" + name + "'; the crown stands in");
    return art::Crown();
}

// Call this once the shop catalogue is filled, since the offers' items are looked up in it by
// name. The unlock items are changed in place and must exist already, while the offers are built
// anew.
void FillRewardContent(ShopSystem& shop, GradualUnlockSystem& unlocks, LimitedOfferControl& offers) {
    // An empty picture name quietly means the crown here and the dress for an offer. A name that
    // is filled in but unknown goes through RewardPicture's fallback and is logged.
    for (UnlockedItem& item : unlocks.unlockedSystemData.unlockedItems)
        item.itemSprite = RewardPicture(item.pictureName.empty() ? "crown" : item.pictureName);
    // Clearing first keeps a second call from listing each offer twice.
    offers.limitedOffers.clear();
    for (const OfferContent& c : CurrentShopContent().offers) {
        LimitedOffer offer;
        offer.offerName = c.offerName;
        offer.offerDescription = c.offerDescription;
        offer.offerSprite = RewardPicture(c.pictureName.empty() ? "dress" : c.pictureName);
        offer.level = c.level;
        offer.isGem = c.isGem;
        for (const std::string& name : c.shopItems) {
            // The offer keeps the pointer FindByName returns, not a copy of the item, so that item
            // has to outlive the offer. An unknown name is logged and left out: of three names
            // with one unknown, two items remain, and the offer is still added.
            ShopItem* item = shop.FindByName(name);
            if (item)
                offer.shopItems.push_back(item);
            else
                SayOnce("Limited offer " + c.offerName + ": no shop item named '" + name + "'");
        }
        offers.limitedOffers.push_back(std::move(offer));
    }
}

void BuildRewardPanels(const LevelScreen& screen, const WalletScreen& wallet) {
    LevelController* lc = screen.levelController;
    if (!screen.canvas || !lc) return;
    Transform* root = screen.canvas->transform();
    // The listener is added to a button that already exists, so building twice on the same screen
    // would make one tap run X3RewardAD twice.
    if (lc->claimx3_BTN)
        if (auto* b = lc->claimx3_BTN->GetComponent<engine::Button>()) b->onClick.AddListener([lc] { lc->X3RewardAD(); });
    RewardingSystem* rewards = wallet.rewardingSystem;
    // Without a rewarding system the progress picture is left out, but the unlock and offer panels
    // are still built, since they need only the controller.
    if (rewards && lc->levelCompleted) BuildUnlockProgress(lc->levelCompleted->transform(), rewards);
    UnlockedItemPanel* unlocked = BuildUnlockPanel(root, lc);
    if (rewards) rewards->unlockedItemPanel = unlocked;
    BuildOfferPanel(root, lc);
}

}  // namespace game
