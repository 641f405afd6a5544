/*
 * Keeps the stored total and this level's gain apart and adds them only for display. Awake must
 * run first, because the other methods work from the total it loads. Level diamonds are not
 * written to the settings here; a purchase is the only write.
 */
#include "game/pickups/item_collector.h"

#include <string>

#include "game/common/show.h"
#include "game/persistence/stored_keys.h"
#include "platform/core/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"

namespace game {

void ItemCollector::Awake() {
    globalDiamondCount = StoredKeys::Read(engine::StoredSettings::Shared(), StoredKeys::DiamondCount);
    ShowTotal(globalDiamondCount);
}

void ItemCollector::ShowTotal(int total) {
    if (diamondText) diamondText->SetText(std::to_string(total));
}

void ItemCollector::AddDiamond(int value) {
    // With 120 stored and 5 collected, adding 3 makes the level count 8 and shows 128. Both sums
    // stop at the integer limit instead of wrapping to a negative number.
    levelDiamondCount = engine::SaturatingAdd(levelDiamondCount, value);
    ShowTotal(engine::SaturatingAdd(globalDiamondCount, levelDiamondCount));
}

void ItemCollector::ItemBought(int _itemPrice) {
    // A price equal to the wallet passes and leaves 0; a higher one changes nothing, and the
    // caller gets no result to tell the two apart.
    if (globalDiamondCount < _itemPrice) return;
    globalDiamondCount -= _itemPrice;
    engine::StoredSettings::Shared().SetInt(StoredKeys::DiamondCount.name, globalDiamondCount);
    ShowTotal(globalDiamondCount);
}

void ItemCollector::SetDiamond(int /*value*/) {
    globalDiamondCount = StoredKeys::Read(engine::StoredSettings::Shared(), StoredKeys::DiamondCount);
    ShowTotal(globalDiamondCount);
}

void ItemCollector::AddVeil() { ++veilCount; }
void ItemCollector::AddHeels() { ++heelsCount; }
void ItemCollector::AddWeddingDress() { ++weddingDressCount; }

void ItemCollector::AddBouqet() {
    ++bouqetCount;
    // The count has already gone up, so it stays right in a scene without the counter.
    if (!bouqetText) return;
    if (engine::Transform* frame = bouqetText->transform()->parent()) SetShown(frame->gameObject(), true);
    bouqetText->SetText(std::to_string(bouqetCount));
}

}  // namespace game
