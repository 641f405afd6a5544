#include "game/pickups/pick_up_ui_item.h"

#include "game/common/show.h"

namespace game {

void PickUpUIItem::ShowImage(int imageId) {
    // An item kind without a picture in this slot shows nothing rather than
    // reading past the list.
    if (imageId >= 1 && imageId <= static_cast<int>(pickUpImages.size())) SetShown(pickUpImages[imageId - 1], true);
}

void PickUpUIItem::SetImage(int imageId) {
    for (engine::GameObject* image : pickUpImages) SetShown(image, false);
    ShowImage(imageId);
    id = imageId;
}

}  // namespace game
