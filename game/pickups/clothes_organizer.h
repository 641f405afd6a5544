// A bride's outfit: the plain dress she starts in, the wedding items she
// picks up (veil, wedding dress, bouquet, heels), the mud that dirties her
// and the tear that leaves her in her underwear. For the player each item
// also counts in the wallet, boosts her and ticks the fever meter; a rival
// only puts it on. Rivals draw their own look (dress, hair, skin and face
// tone, dress colour) before the first frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/runners/power_up_hooks.h"
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class Material;
class SceneRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class Controller;
class FeverController;
class UIController;

// The player's look from the shop: shows her selected wedding dress and
// makes it the outfit's `weddingDress` (with its colour for the torn dress).
// The shop's model dressing fills it; until then the scene's default stands.
class ModelManager {
public:
    virtual ~ModelManager() = default;
    virtual void CollectDress() = 0;
};

class ClothesOrganizer : public engine::Behaviour, public OutfitHooks {
public:
    std::string Not = "Dress: 1   WeddingDress: 2\nBouqet: 3  Shoes: 4";
    engine::GameObject* dress = nullptr;
    engine::GameObject* weddingDress = nullptr;
    engine::GameObject* bouqet = nullptr;
    engine::GameObject* shoes = nullptr;
    engine::GameObject* underWear = nullptr;
    engine::SkinnedMeshRenderer* bodyClipped = nullptr;
    engine::GameObject* wearParticle = nullptr;
    Controller* controller = nullptr;
    std::shared_ptr<engine::Material> clippedMat;
    std::shared_ptr<engine::Material> shitMaterial;  // the scene's; nothing reads it
    engine::GameObject* shitTrail = nullptr;
    engine::Transform* trailRef = nullptr;
    engine::GameObject* veilGO = nullptr;
    UIController* uIController = nullptr;
    ModelManager* modelManager = nullptr;
    std::vector<engine::GameObject*> dressObjects;
    std::vector<engine::Color> dressColors;
    std::shared_ptr<engine::Material> dressMat;
    std::vector<engine::GameObject*> hairObjects;
    std::vector<std::shared_ptr<engine::Material>> skinMats;
    std::vector<std::shared_ptr<engine::Material>> faceMats;
    bool isBot = true;
    int32_t dressRand = 0;
    int32_t hairRand = 0;
    int32_t skinRand = 0;
    int32_t randColor = 0;
    std::vector<engine::SceneRenderer*> bodyRenderers;  // [0] the body, [1] the face
    engine::GameObject* dressTeared = nullptr;
    std::shared_ptr<engine::Material> dressTearedMat;
    engine::Color dressTearedColor = engine::Color::white();
    FeverController* feverController = nullptr;

    // The fever meter's item codes, which differ from the item identifiers.
    static constexpr int32_t kFeverDress = 1, kFeverHeels = 2, kFeverBouquet = 3, kFeverVeil = 4, kFeverTorn = 5;
    static constexpr float kVeilBoost = 1, kDressBoost = 1, kHeelsBoost = 3;
    static constexpr float kTearSeconds = 1.5f, kMudSeconds = 2.25f;

    void OnEnable() override;
    void Start() override;

    void SetClothes(int32_t _id);
    void TearDress() override;
    engine::Sequence TearFinish();
    engine::Sequence ClothNormalize();

private:
    void RandomLook();
    static void SetSkin(engine::SceneRenderer* renderer, const std::shared_ptr<engine::Material>& skin);
    void PlayWear();
    void ClipBody();
    void PlayerClothes(int32_t id);
    void RivalClothes(int32_t id);
    void Splash();
    engine::Animator* BodyAnimator() const;
    engine::Animator* RunnerAnimator() const;
};

}  // namespace game
