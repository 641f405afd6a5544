// The shop's review scene (--shop-looks): the player's bride three times,
// each dressed by the shop's dressing in another look of the catalogue, for
// checking the catalogue's models and materials by eye.
#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr int kShopLooksScene = 101;
void RegisterShopLooks(engine::World& world);

}  // namespace game
