// The pieces the shop screen is assembled from: the templates of its pages,
// tiles and page dots, the stage, and the claim's rewarded video.
#pragma once

#include <functional>

#include "platform/core/vector.h"
#include "platform/scene/prefab.h"

namespace game {

class ShopObject;

namespace shop_layout {
inline constexpr engine::Vector2 kListSize{1080, 740};  // one page of the list: 3 × 3 tiles
inline constexpr engine::Vector2 kTileSize{300, 228};
inline constexpr engine::Vector2 kTileStep{334, 246};
}  // namespace shop_layout

engine::Prefab ShopPageTemplate();
engine::Prefab ShopTileTemplate();
engine::Prefab ShopDotTemplate();

// The stage far below the level, hidden, with its camera, turntable and
// the sparkle a purchase sets off (`sparkle`, hidden).
ShopObject* BuildShopStage(engine::GameObject*& sparkle);


}  // namespace game
