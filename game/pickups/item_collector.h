// The wallet of one level scene: the diamond total read from the stored
// settings when the scene is made, the diamonds and wedding items collected
// in this level, and the level screen's diamond and bouquet counters. Only
// the player's runner adds to it; only the shop spends from it.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

class ItemCollector : public engine::Behaviour {
public:
    int globalDiamondCount = 0;  // the stored total at scene start, less what the shop spent since
    int levelDiamondCount = 0;
    engine::Text* diamondText = nullptr;
    int bouqetCount = 0;
    engine::Text* bouqetText = nullptr;  // its parent is the counter's frame, shown at the first bouquet
    int weddingDressCount = 0;
    int heelsCount = 0;
    int veilCount = 0;

    void Awake() override;

    void AddDiamond(int value);
    // Spends only when the wallet holds the price; the new total is stored at once.
    void ItemBought(int _itemPrice);
    // The caller has stored the new total; the stored value is the truth, `value` is not read.
    void SetDiamond(int value);
    void AddVeil();
    void AddHeels();
    void AddWeddingDress();
    void AddBouqet();

private:
    void ShowTotal(int total);
};

}  // namespace game
