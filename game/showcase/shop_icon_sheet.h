// The shop's icon sheet (--shop-icons): every item of the catalogue as its
// tile's icon, drawn by the icon studio and shown through the UI as the
// shop shows them, with its name, for checking the icons by eye. The time
// the drawing took is logged.
#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr int kShopIconSheetScene = 102;
void RegisterShopIconSheet(engine::World& world);

}  // namespace game
