// The shop's dressing on the player's bride: her dress models, face, body
// and head bone handed to a ShopModelManager, and the save files loaded (the
// data manager's Init) the first time a bride is made in a run.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ShopModelManager;
class ClothesOrganizer;

// `bride` is a spawned bride model.
ShopModelManager* DressFromShop(engine::GameObject* bride);
// Joins the player's outfit to her shop dressing: a picked-up wedding dress
// is the equipped one, and the outfit tears it in the dress's colour.
void JoinOutfit(engine::GameObject* bride, ClothesOrganizer* outfit);

}  // namespace game
