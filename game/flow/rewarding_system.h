// The reward of a level, won or lost: the filled wedding-item slots give a
// boost of up to 20 %, the collected items, diamonds and the speed-meter
// multiplier give the base, and until the shop has been introduced a fixed
// bonus is added. It fills the reward labels of the result panels and adds
// the reward to the stored wallet at once. Its object stays hidden until the
// level ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class PickUpsBar;
class PickUpUIItem;
class UnlockedItemPanel;

class RewardingSystem : public engine::Behaviour {
public:
    float oyunIciPara = 0;   // items and collected diamonds
    float carpanParasi = 0;  // plus the speed-meter part
    float bonusluPara = 0;   // after the boost, whole
    float diamondCount = 0;  // the level's reward; 0 until computed
    engine::Text* boostPercentageText = nullptr;
    int32_t boostPercentage = 0;
    PickUpsBar* pickUpsBar = nullptr;
    std::vector<PickUpUIItem*> pickUpUIItems;  // the result screen's copies of the bar's slots
    engine::Text* normalAmount = nullptr;
    engine::Text* xAmount = nullptr;
    engine::Text* skipMoney = nullptr;
    engine::Text* failMultMoney = nullptr;
    engine::Text* failNormalAmount = nullptr;
    engine::UIImage* unlockedImage = nullptr;
    engine::UIImage* unlockedImageSilhouette = nullptr;
    UnlockedItemPanel* unlockedItemPanel = nullptr;  // presents a fully unlocked item
    float totalCount = 0;
    float successCount = 0;

    static constexpr int kWinBonus = 30, kLossBonus = 10;
    static constexpr float kMaxBoost = 20;

    void CalculateRewarding(int32_t veilCount, int32_t heelsCount, int32_t bouquetCount, int32_t dreesCount);

    // 32-bit arithmetic, a halfway value going to the even neighbour (16.5 → 16, 27.5 → 28).
    static float BoostedReward(float carpanParasi, int32_t boostPercentage);

private:
    void CountSlots();
};

}  // namespace game
