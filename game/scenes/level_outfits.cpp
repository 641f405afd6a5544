/*
 * Dresses the brides of a level and puts the fever display on the level screen. BuildLevelOutfits
 * gives the player her FeverController first, then sends her and the rivals through the shared
 * Outfit step, which finds the parts of a bride model by name and stores them on the runner's
 * ClothesOrganizer; DressPlayer and DressRival add what differs. The meter, banner and veil timer
 * come last, under one full-screen parent, and start hidden. They are wired to the fever
 * controller, the VeilTimer and the level controller.
 */
#include "game/scenes/level_outfits.h"

#include <string>

#include "game/art/models/bride.h"
#include "game/art/models/palette.h"
#include "game/art/particles/particle_presets.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_controller.h"
#include "game/pickups/clothes_organizer.h"
#include "game/pickups/dirt_tint.h"
#include "game/pickups/fever_controller.h"
#include "game/pickups/pickable_object.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/runners/veil_flight.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

namespace n = fever_names;
namespace parts = engine::BrideParts;
using engine::GameObject;
using engine::Material;
using engine::Vector2;
using engine::Vector3;
using scene_parts::Child;
using scene_parts::FindBelow;

// Null when no bride hangs below the runner; DressPlayer and DressRival then return before adding
// any outfit.
GameObject* BrideOf(GameObject* runner) { return FindBelow(runner, "Bride"); }

template <class R>
R* RendererOf(GameObject* o) {
    // A null object gives a null renderer, so lookups can be chained on FindBelow and a part the
    // model lacks just leaves its field null.
    return o ? o->GetComponentInChildren<R>(true) : nullptr;
}

// The effect is built ready but inactive, so nothing shows until its owner activates the returned
// object.
GameObject* Burst(const std::string& name, GameObject* parent, ParticlePreset preset, Vector3 at) {
    GameObject* o = Child(name, parent, at);
    AddParticles(o, preset);
    o->SetActive(false);
    return o;
}

// The body's two skin slots (torso and legs, head and arms) share one
// material, so a tone change reaches both.
void ShareSkinSlots(engine::SceneRenderer* body) {
    // With fewer than two slots there is nothing to share, and list[1] below would be past the
    // end.
    if (!body || body->sharedMaterials().size() < 2) return;
    // This is a copy of the slot list: changing it alone does nothing to the body until
    // SetSharedMaterials puts it back. Slot 0's material wins, and the one in slot 1 is dropped.
    auto list = body->sharedMaterials();
    list[1] = list[0];
    body->SetSharedMaterials(std::move(list));
}

// The parts every outfit has, the player's and the rivals'.
ClothesOrganizer* Outfit(Controller* runner, GameObject* bride) {
    auto* o = runner->gameObject()->AddComponent<ClothesOrganizer>();
    o->controller = runner;
    o->dress = FindBelow(bride, parts::PlainDress);
    o->bouqet = FindBelow(bride, parts::Bouquet);
    o->shoes = FindBelow(bride, parts::Heels);
    o->underWear = FindBelow(bride, parts::Underwear);
    o->veilGO = FindBelow(bride, parts::Veil);
    o->dressTeared = FindBelow(bride, parts::TornDress);
    // Stays null when the body or its skinned renderer is not found; the steps below that use it
    // check for that.
    o->bodyClipped = RendererOf<engine::SkinnedMeshRenderer>(FindBelow(bride, parts::Body));
    ShareSkinSlots(o->bodyClipped);
    // Body first, face second. An entry is null when its renderer was not found, so whoever walks
    // the list has to check.
    o->bodyRenderers = {o->bodyClipped, RendererOf<engine::SceneRenderer>(FindBelow(bride, parts::Face))};
    // The body under a dress in the tone she has: the clipped skin only
    // keeps the torso from showing through the gown's folds.
    if (o->bodyClipped && o->bodyClipped->sharedMaterial()) {
        // A clone, so renaming or recolouring the clipped material leaves the body's shared skin
        // alone. It is taken after ShareSkinSlots, when both slots already hold the same material.
        o->clippedMat = o->bodyClipped->sharedMaterial()->Clone();
        o->clippedMat->name = "BodyClipped";
    }
    if (auto* torn = RendererOf<engine::SceneRenderer>(o->dressTeared)) {
        o->dressTearedMat = torn->material();  // her own copy: the colour is hers
        o->dressTearedColor = engine::Color(0.12f, 0.1f, 0.1f, 1);
    }
    // Hung on the runner and not on the bride model, 1.1 above the runner's origin.
    o->wearParticle = Burst("WearParticle", runner->gameObject(), ParticlePreset::PickupBurst, {0, 1.1f, 0});
    // The mud shows on her as a tint that the body's machine fades in and out.
    auto* tint = runner->gameObject()->AddComponent<DirtTint>();
    tint->outfit = o;
    // The animator is looked up once, from the body upwards, so it must already be in place when
    // the outfit is built. Without a body the tint gets no animator from here.
    if (o->bodyClipped) tint->animator = o->bodyClipped->gameObject()->GetComponentInParent<engine::Animator>();
    return o;
}

// The player's trail and veil group are read from her controller here, so they must be set before
// this runs. She gets one wedding dress where a rival gets lists to draw from.
void DressPlayer(ControllerPlayer* player, FeverController* fever) {
    GameObject* bride = BrideOf(player->gameObject());
    if (!bride) return;
    ClothesOrganizer* o = Outfit(player, bride);
    o->isBot = false;
    o->weddingDress = FindBelow(bride, parts::WeddingDress1);  // the scene's default until the shop dresses her
    JoinOutfit(bride, o);
    o->shitTrail = player->shitTrail;
    o->trailRef = Child("TrailRef", player->gameObject(), {0, 0.1f, -0.35f})->transform();
    o->feverController = fever;
    // Without a veil group no rotator is made and veilRot is left as it was.
    if (player->veilGRP) {
        player->veilRot = player->veilGRP->AddComponent<VeilRotator>();
        player->veilRot->SetEnabled(false);  // the veil flight sets it spinning
    }
}

// Per rival her own dress material, so each can draw her own colour.
void DressRival(ControllerAI* rival) {
    GameObject* bride = BrideOf(rival->gameObject());
    if (!bride) return;
    ClothesOrganizer* o = Outfit(rival, bride);
    o->isBot = true;
    // Long gowns only: the short one would show her clipped legs.
    for (const char* d : {parts::WeddingDress1, parts::WeddingDress2, parts::WeddingDress3})
        if (GameObject* dress = FindBelow(bride, d)) o->dressObjects.push_back(dress);
    // Styles that are not found are skipped, so the list can hold fewer than four, and an index
    // into it need not match the style's number. The dress list above works the same way.
    for (const char* h : {parts::Hair1, parts::Hair2, parts::Hair3, parts::Hair4})
        if (GameObject* hair = FindBelow(bride, h)) {
            hair->SetActive(false);  // she shows the one she draws
            o->hairObjects.push_back(hair);
        }
    // Both lists grow together, so the same index gives the same tone for skin and face. The
    // materials are created per rival, so changing one bride's tone does not touch another's.
    for (const engine::Palette::SkinTone& tone : engine::Palette::SkinTones()) {
        o->skinMats.push_back(Material::Create(tone.skin, "Skin" + tone.name));
        o->faceMats.push_back(Material::Create(tone.skin, "Face" + tone.name));
    }
    o->dressColors = engine::Palette::DressColors();
    // Darkens each colour to 35 percent and makes it opaque: (1, 0.8, 0.6) becomes (0.35, 0.28,
    // 0.21) with alpha 1. It works on the outfit's own list, so the palette keeps its full
    // colours.
    for (engine::Color& c : o->dressColors) c = engine::Color(c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 1);
    // The starting colour is a light grey that is not among the darkened choices above.
    o->dressMat = Material::Create(engine::Color(0.75f, 0.75f, 0.78f, 1), "RivalDress");
}

// Pictures take no pointers, so a drag that starts on one is not caught by it. The aspect is kept
// by default, which suits icons; the stretched meter and banner backs turn it off.
engine::UIImage* Picture(GameObject* o, engine::SpritePtr sprite, engine::Color color = engine::Color::white()) {
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// The meter at the right edge: heels, dress, bouquet, veil from the top,
// each with its check mark, as the fever controller orders them.
void BuildMeter(FeverController* fever, GameObject* parent) {
    constexpr Vector2 kRightEdge{1, 0.5f};
    GameObject* meter = ui::Element(parent->transform(), n::kItemContainer, kRightEdge, {-30, 120}, {150, 600});
    engine::UIImage* back = Picture(meter, engine::UIArt::Bar(), engine::Color(0.16f, 0.06f, 0.14f, 0.5f));
    back->type = engine::UIImage::Type::Sliced;
    back->preserveAspect = false;
    // The position in this list is also the slot's place from the top and its index in itemChecks.
    // Reordering it without the fever controller would tick the wrong item.
    const int ids[4] = {kHeels, kWeddingDress, kBouquet, kVeil};
    for (int k = 0; k < 4; ++k) {
        // Slots step down by 145 and are 120 high, leaving gaps of 25: the offsets are -80, -225,
        // -370 and -515.
        GameObject* slot = ui::Element(meter->transform(), "FeverItem" + std::to_string(k + 1), {0.5f, 1},
                                       {0, -80 - 145.0f * k}, {120, 120});
        Picture(slot, engine::UIArt::ItemIcon(ids[k]));
        GameObject* check =
            ui::Element(slot->transform(), "FeverCheck" + std::to_string(k + 1), {1, 0}, {10, -10}, {64, 64});
        Picture(check, engine::UIArt::CheckMark());
        check->SetActive(false);
        fever->itemChecks[k] = check;
    }
    // Hiding the meter hides its slots too, but the check marks keep their own state, so showing
    // the meter does not tick anything.
    meter->SetActive(false);
    fever->itemContainer = meter;
}

// The text is a child of the banner, so switching the one object held in feverImg shows or hides
// both.
void BuildBanner(FeverController* fever, GameObject* parent) {
    GameObject* banner = ui::Element(parent->transform(), n::kFeverBanner, {0.5f, 1}, {0, -430}, {640, 150});
    engine::UIImage* back = Picture(banner, engine::UIArt::Bar(), engine::UIArt::kPink);
    back->type = engine::UIImage::Type::Sliced;
    back->preserveAspect = false;
    ui::Label(banner->transform(), "FeverText", "FEVER!", 96, {0.5f, 0.5f}, {0, 0}, {620, 150});
    banner->SetActive(false);
    fever->feverImg = banner;
}

void BuildVeilTimer(GameObject* parent) {
    GameObject* bar = ui::Element(parent->transform(), n::kVeilTimer, {0.5f, 1}, {0, -600}, {600, 60});
    Picture(bar, engine::UIArt::Bar(), engine::Color(0.16f, 0.06f, 0.14f, 0.5f))->type = engine::UIImage::Type::Sliced;
    // Centred and smaller than the 600 by 60 bar, so a border of 10 at the sides and 8 above and
    // below stays visible.
    GameObject* fill = ui::Element(bar->transform(), "VeilTimerFill", {0.5f, 0.5f}, {0, 0}, {580, 44});
    engine::UIImage* img = Picture(fill, engine::UIArt::Bar(), engine::UIArt::kPink);
    img->preserveAspect = false;
    // A filled image can be drawn in part, which lets the timer shorten the bar without resizing
    // it.
    img->type = engine::UIImage::Type::Filled;
    auto* timer = bar->AddComponent<VeilTimer>();
    timer->fillImage = img;
    // Scaled to nothing and not deactivated, so the object and its VeilTimer stay active while out
    // of sight.
    bar->transform()->localScale = Vector3::zero();  // hidden until a flight
}

}  // namespace

// Returns null when there is no player. Rivals are still dressed then, and the veil timer is still
// built if there is a canvas; only the meter and banner, which need a fever controller to hold
// them, are left out.
FeverController* BuildLevelOutfits(const LevelScreen& screen, ControllerPlayer* player,
                                   const std::vector<ControllerAI*>& rivals) {
    FeverController* fever = nullptr;
    if (player) {
        // Made before DressPlayer, because the outfit stores this pointer.
        fever = player->gameObject()->AddComponent<FeverController>();
        fever->controller = player;
        if (GameObject* bride = BrideOf(player->gameObject())) fever->angelWing = FindBelow(bride, parts::AngelWings);
        DressPlayer(player, fever);
    }
    // Null entries in the list are skipped.
    for (ControllerAI* rival : rivals)
        if (rival) DressRival(rival);
    // Without a canvas the brides are already dressed, but no display is built and the level
    // controller is not told of the fever controller.
    if (!screen.canvas) return fever;
    GameObject* parent = ui::FullScreen(screen.canvas->transform(), n::kFeverParent);
    if (fever) {
        BuildMeter(fever, parent);
        BuildBanner(fever, parent);
    }
    BuildVeilTimer(parent);
    // The parent is handed over even without a player; feverController is null in that case, so
    // the two must be checked separately.
    if (LevelController* lc = screen.levelController) {
        lc->feverParent = parent;
        lc->feverController = fever;
    }
    return fever;
}

}  // namespace game
