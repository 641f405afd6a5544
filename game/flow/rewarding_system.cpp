#include "game/flow/rewarding_system.h"

#include <cmath>
#include <string>

#include "game/common/show.h"
#include "game/flow/level_controller.h"
#include "game/persistence/stored_keys.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pick_ups_bar.h"
#include "platform/core/saturating.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"

namespace game {

namespace {

void SetNumber(engine::Text* label, float value) {
    if (label) label->SetText(std::to_string(static_cast<int64_t>(value)));
}

}  // namespace

void RewardingSystem::CountSlots() {
    if (!pickUpsBar) return;
    const auto& slots = pickUpsBar->pickUpUIItems;
    // The result list pairs with the bar slot by slot; a shorter list ends
    // the count instead of reading past it.
    for (size_t k = 0; k < slots.size() && k < pickUpUIItems.size(); ++k) {
        PickUpUIItem* slot = slots[k];
        PickUpUIItem* copy = pickUpUIItems[k];
        if (!slot || !slot->gameObject()->activeSelf()) continue;
        totalCount = totalCount + 1;
        if (!copy) continue;
        SetShown(copy->gameObject(), true);
        copy->SetImage(slot->id);
        if (slot->isSuccess) {
            SetShown(copy->successImage, true);
            successCount = successCount + 1;
        }
    }
}

float RewardingSystem::BoostedReward(float carpan, int32_t boost) {
    // Each step rounds to a float, as the reward has always been computed:
    // 15 × 1.1f is exactly 16.5 there, which goes to 16.
    float factor = static_cast<float>(boost) / 100.0f + 1.0f;
    float product = carpan * factor;
    return std::nearbyint(product);  // the default rounding mode sends halves to the even neighbour
}

void RewardingSystem::CalculateRewarding(int32_t veilCount, int32_t heelsCount, int32_t bouquetCount,
                                         int32_t dreesCount) {
    CountSlots();
    // No slot shown: no boost, rather than 0 / 0.
    boostPercentage = totalCount > 0 ? static_cast<int32_t>(successCount / totalCount * kMaxBoost) : 0;

    auto* collector = engine::FindObjectOfType<ItemCollector>();
    auto* lc = engine::FindObjectOfType<LevelController>();
    int32_t levelDiamonds = collector ? collector->levelDiamondCount : 0;
    int32_t wallet = collector ? collector->globalDiamondCount : 0;
    int32_t multiplier = lc ? lc->speedMeterMultiplier : 1;
    bool failed = lc && lc->levelFailed;

    float base = static_cast<float>(veilCount + 2 * heelsCount + 3 * bouquetCount + dreesCount + levelDiamonds);
    diamondCount = base;
    oyunIciPara = base;
    carpanParasi = 10.0f * static_cast<float>(multiplier) + base;
    bonusluPara = BoostedReward(carpanParasi, boostPercentage);
    if (boostPercentageText) {
        std::string boost = "%";
        boost += std::to_string(boostPercentage);
        boost += " Boost";
        boostPercentageText->SetText(boost);
    }
    diamondCount = bonusluPara;

    auto& settings = engine::StoredSettings::Shared();
    if (!StoredKeys::Has(settings, StoredKeys::ShopTut))
        diamondCount = diamondCount + (failed ? kLossBonus : kWinBonus);

    SetNumber(normalAmount, diamondCount);
    SetNumber(xAmount, 3 * diamondCount);
    SetNumber(failNormalAmount, diamondCount);
    SetNumber(failMultMoney, 3 * diamondCount);
    SetNumber(skipMoney, diamondCount);

    // A wallet at the top stays there rather than wrapping negative.
    settings.SetInt(StoredKeys::DiamondCount.name, engine::SaturatingAdd(wallet, static_cast<int64_t>(diamondCount)));
}

}  // namespace game
