// The pictures on the shop's tiles, drawn from the models rather than by
// hand: a hair style on the bride's head, a wedding dress on the bride, a
// skin tone on her face and shoulders. Each item's icon is drawn once, the
// first time it is asked for or while the level waits for its start tap,
// and kept in the item's `itemIcon` for the rest of the run (the items and
// their pictures live as long as the app).
//
// The shop knows no bride model: the level scene sets who draws (its icon
// studio) and clears it when the scene goes.
#pragma once

#include <functional>
#include <memory>

#include "game/shop/shop_item.h"

namespace engine {
struct Image;
}

namespace game {

class ShopSystem;

namespace ShopIcons {

// Square, in pixels: a tile's picture at the reference resolution.
inline constexpr int kIconSize = 192;

// Draws the item's picture; null when it cannot be drawn (nothing renders:
// a headless run that takes no screenshot).
using Painter = std::function<std::shared_ptr<engine::Image>(const ShopItem&)>;
// `owner` names who set it: only the owner clears it, so a scene's studio
// going late cannot clear the next scene's.
void SetPainter(Painter painter, const void* owner);
void ClearPainter(const void* owner);
bool HasPainter();

// The item's tile picture: its `itemIcon`, drawn now when it has none yet.
// Null when there is no painter or the picture cannot be drawn.
std::shared_ptr<const engine::Sprite> IconFor(ShopItem& item);

// Draws missing icons of the catalogue in catalogue order until
// `budgetSeconds` of real time have gone (at least one is drawn). True when
// none is left to draw, or none can be drawn.
bool DrawMissing(ShopSystem& shop, double budgetSeconds);

}  // namespace ShopIcons

}  // namespace game
