// One slot of the pick-ups bar: an image per item kind (entry id − 1 shows
// item id), the kind it shows, and the mark shown once the player has
// collected that item.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class PickUpUIItem : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> pickUpImages;
    int id = 0;
    engine::GameObject* successImage = nullptr;
    bool isSuccess = false;

    // Shows only the image of item `imageId` and takes that kind.
    void SetImage(int imageId);
    // Shows entry `imageId` − 1 when the slot has one.
    void ShowImage(int imageId);
};

}  // namespace game
