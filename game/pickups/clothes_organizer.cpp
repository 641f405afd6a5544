/*
 * Changes a runner's outfit by showing and hiding scene objects and swapping materials on her
 * renderers. SetClothes takes an item identifier and branches on controllerId: 0 gets the item
 * with its wallet, boost and fever effects, any other runner only the visible change. RandomLook,
 * run from Start for bots, leaves dressRand and clippedMat behind for the moment a wedding dress
 * is picked up. Mud and a torn dress each set the jogging flag and start a timed sequence that
 * clears it and detaches the mud trail.
 */
#include "game/pickups/clothes_organizer.h"

#include "game/common/animator_parameters.h"
#include "game/common/show.h"
#include "game/common/ui_controller.h"
#include "game/pickups/fever_controller.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/outfit_events.h"
#include "game/pickups/pickable_object.h"
#include "game/runners/controller_player.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"

namespace game {

void ClothesOrganizer::OnEnable() { uIController = engine::FindObjectOfType<UIController>(); }

// isBot decides only whether a look is drawn; which branch SetClothes takes depends on
// controllerId, so the two must be set to agree.
void ClothesOrganizer::Start() {
    if (isBot) RandomLook();
}

// The seeded re-draw: a reseed from a drawn product, then a run of draws of
// which the last stands. Every later draw of the game follows from it.
void ClothesOrganizer::RandomLook() {
    int a = engine::Random::Range(1000, 5000000);
    int b = engine::Random::Range(100, 100000);
    // The product can pass 32 bits, so it is taken unsigned, where overflow wraps by definition:
    // 3,000,000 times 2,000 is 6,000,000,000 and becomes 1,705,032,704.
    engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)));
    // n is 10 to 99, so the loop calls Range 30 to 297 times. Adding or removing a call here
    // shifts every later result of the shared generator.
    int n = engine::Random::Range(10, 100);
    for (int i = 0; i < n; ++i) {
        dressRand = engine::Random::Range(0, static_cast<int>(dressObjects.size()));
        hairRand = engine::Random::Range(0, static_cast<int>(hairObjects.size()));
        skinRand = engine::Random::Range(0, static_cast<int>(skinMats.size()));
    }
    // An empty list leaves its index at 0, which is not below the size of 0, so the part is
    // skipped instead of read out of bounds.
    if (hairRand < static_cast<int>(hairObjects.size())) SetShown(hairObjects[hairRand], true);
    if (skinRand < static_cast<int>(skinMats.size())) {
        if (!bodyRenderers.empty()) SetSkin(bodyRenderers[0], skinMats[skinRand]);
        // Face tones pair with skin tones by index, so both lists need the same order; a tone
        // without a face entry leaves the face as it is.
        if (bodyRenderers.size() > 1 && skinRand < static_cast<int>(faceMats.size()))
            SetSkin(bodyRenderers[1], faceMats[skinRand]);
        // The body under a wedding dress keeps her tone: a clipped body in
        // another tone would change the colour of her arms and legs.
        clippedMat = skinMats[skinRand];
    }
    randColor = engine::Random::Range(0, static_cast<int>(dressColors.size()));
    if (dressMat && randColor < static_cast<int>(dressColors.size()))
        dressMat->SetColor("_EmissionColor", dressColors[randColor]);
    if (!dressMat) return;
    // The search includes hidden renderers, because the drawn dress gets its material here but is
    // shown only later, by RivalClothes.
    auto dressUp = [this](engine::GameObject* o) {
        if (!o) return;
        if (auto* r = o->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) r->SetMaterial(dressMat);
    };
    dressUp(underWear);
    if (dressRand < static_cast<int>(dressObjects.size())) dressUp(dressObjects[dressRand]);
}

// The skin may cover several slots of a mesh that share its material
// (the body's torso and its arms): the tone changes on all of them.
void ClothesOrganizer::SetSkin(engine::SceneRenderer* renderer, const std::shared_ptr<engine::Material>& skin) {
    if (!renderer) return;
    std::vector<std::shared_ptr<engine::Material>> list = renderer->sharedMaterials();
    // A renderer without materials gets one null slot, which then matches the old value below and
    // receives the skin.
    if (list.empty()) list.push_back(nullptr);
    // Held as a copy, not a reference: the loop overwrites list[0] first, and a reference would
    // then compare the other slots with the new skin. With the copy, slots A, B, A become skin, B,
    // skin.
    const std::shared_ptr<engine::Material> old = list[0];
    for (auto& m : list)
        if (m == old) m = skin;
    renderer->SetMaterials(std::move(list));
}

engine::Animator* ClothesOrganizer::RunnerAnimator() const { return controller ? controller->animator : nullptr; }

engine::Animator* ClothesOrganizer::BodyAnimator() const {
    if (!bodyClipped) return nullptr;
    if (auto* a = bodyClipped->gameObject()->GetComponent<engine::Animator>()) return a;
    return bodyClipped->gameObject()->GetComponentInParent<engine::Animator>();
}

// Hidden and shown again, the effect plays from its start.
void ClothesOrganizer::PlayWear() {
    SetShown(wearParticle, false);
    SetShown(wearParticle, true);
}

// Under a wedding dress the body wears the clipped skin, so no skin pokes
// through the gown; the list is written back whole.
void ClothesOrganizer::ClipBody() {
    if (bodyClipped && clippedMat) {
        std::vector<std::shared_ptr<engine::Material>> list = bodyClipped->sharedMaterials();
        if (list.empty())
            list.push_back(clippedMat);
        else
            list[0] = clippedMat;
        bodyClipped->SetMaterials(std::move(list));
    }
    // Both are hidden even when there is no clipped material to put on, since the gown replaces
    // them either way.
    SetShown(underWear, false);
    SetShown(dress, false);
}

void ClothesOrganizer::SetClothes(int32_t _id) {
    if (!controller) return;
    if (controller->controllerId == 0)
        PlayerClothes(_id);
    else
        RivalClothes(_id);
}

void ClothesOrganizer::PlayerClothes(int32_t id) {
    // Sent before the switch, so the event goes out ahead of the wallet, boost and fever changes
    // for the same item.
    if (id >= kVeil && id <= kHeels) OutfitEvents().Invoke({"picked", ItemName(id)});
    // Player component, wallet and fever meter are each optional: a missing one drops its own
    // effect, and the item still appears.
    auto* player = controller->GetComponent<ControllerPlayer>();
    ItemCollector* wallet = engine::FindObjectOfType<ItemCollector>();
    switch (id) {
        case kVeil:
            SetShown(veilGO, true);
            if (player) {
                SetShown(player->veilParticle, true);
                player->isVeilCollected = true;
            }
            if (wallet) wallet->AddVeil();
            controller->SetBoost(kVeilBoost);
            if (feverController) feverController->CalculateFever(kFeverVeil);
            break;
        case kWeddingDress:
            PlayWear();
            ClipBody();
            if (player) {
                player->SetGravity(player->weddingDressGravity);
                player->isWeddingCollected = true;
            }
            if (wallet) wallet->AddWeddingDress();
            if (player) SetShown(player->weddingParticle, true);
            if (feverController) feverController->CalculateFever(kFeverDress);
            // The shop's dressing shows her selected dress; without one, the scene's default.
            if (modelManager)
                modelManager->CollectDress();
            else
                SetShown(weddingDress, true);
            controller->SetBoost(kDressBoost);
            break;
        // The bouquet is the one wearable item that sets no boost.
        case kBouquet:
            if (wallet) wallet->AddBouqet();
            if (feverController) feverController->CalculateFever(kFeverBouquet);
            PlayWear();
            SetShown(bouqet, true);
            break;
        case kHeels:
            if (wallet) wallet->AddHeels();
            controller->SetBoost(kHeelsBoost);
            if (feverController) feverController->CalculateFever(kFeverHeels);
            PlayWear();
            SetShown(shoes, true);
            break;
        case kMudPuddle:
            Splash();
            break;
        default:
            break;
    }
}

void ClothesOrganizer::RivalClothes(int32_t id) {
    switch (id) {
        case kWeddingDress:
            PlayWear();
            ClipBody();
            // The dress shown is the one RandomLook drew and coloured. A rival with isBot off
            // keeps index 0 and so wears the first dress in the list.
            if (dressRand >= 0 && dressRand < static_cast<int>(dressObjects.size()))
                SetShown(dressObjects[dressRand], true);
            break;
        case kBouquet:
            PlayWear();
            SetShown(bouqet, true);
            break;
        case kHeels:
            PlayWear();
            SetShown(shoes, true);
            break;
        default:
            break;  // a rival takes no veil and no mud
    }
}

void ClothesOrganizer::Splash() {
    OutfitEvents().Invoke({"mud", ""});
    if (uIController && uIController->haptic && uIController->haptic->enabled()) uIController->haptic->PlaySuccess();
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kMudSfx);
    if (shitTrail) {
        // Hidden during the move, the trail is not seen jumping to trailRef. It is placed before
        // it is attached, and attaching keeps its world position, so it then follows the runner
        // from that spot.
        SetShown(shitTrail, false);
        if (trailRef) shitTrail->transform()->SetPosition(trailRef->position());
        shitTrail->transform()->SetParent(controller->transform(), true);
        SetShown(shitTrail, true);
    }
    if (engine::Animator* a = RunnerAnimator()) a->SetBool(anim_params::kIsJogging, true);
    // The sequence takes back what this method sets: after 2.25 seconds it detaches the trail and
    // clears both animator flags.
    StartSequence(ClothNormalize());
    if (engine::Animator* a = BodyAnimator()) a->SetBool(anim_params::kShit, true);
}

void ClothesOrganizer::TearDress() {
    // A tear needs the fever meter's dress value to be exactly 1 and the runner to be out of fever
    // mode; otherwise the call changes nothing.
    if (!feverController || feverController->dress != 1) return;
    if (controller && controller->isFever) return;
    // Brings back the underwear that ClipBody hid. The plain dress stays hidden, so once
    // TearFinish removes the torn one she is left in underwear.
    SetShown(underWear, true);
    SetShown(weddingDress, false);
    if (engine::Animator* a = RunnerAnimator()) a->SetBool(anim_params::kIsJogging, true);
    SetShown(dressTeared, true);
    if (dressTearedMat) dressTearedMat->SetColor("_EmissionColor", dressTearedColor);
    StartSequence(TearFinish());
    OutfitEvents().Invoke({"torn", ""});
    feverController->CalculateFever(kFeverTorn);
}

engine::Sequence ClothesOrganizer::TearFinish() {
    // The torn dress stays visible for these 1.5 seconds; everything below runs after the wait.
    co_await engine::WaitSeconds{kTearSeconds};
    if (shitTrail) shitTrail->transform()->SetParent(nullptr, true);  // the trail stays where it lies
    SetShown(dressTeared, false);
    if (engine::Animator* a = RunnerAnimator()) a->SetBool(anim_params::kIsJogging, false);
}

engine::Sequence ClothesOrganizer::ClothNormalize() {
    co_await engine::WaitSeconds{kMudSeconds};
    if (shitTrail) shitTrail->transform()->SetParent(nullptr, true);
    // The animators are looked up again after the wait instead of being carried across it, so a
    // controller that has lost its animator meanwhile is simply skipped.
    if (engine::Animator* a = BodyAnimator()) a->SetBool(anim_params::kShit, false);
    if (engine::Animator* a = RunnerAnimator()) a->SetBool(anim_params::kIsJogging, false);
}

}  // namespace game
