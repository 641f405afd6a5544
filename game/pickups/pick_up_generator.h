// Lays wedding items (or obstacles) along a line of waypoints before the
// race: one object at every `range`-th waypoint, the last waypoint left
// empty, drawn at random from the templates and spread sideways. An item
// generator lifts its items to hand height; an obstacle generator stands
// its obstacles on the deck, from the new set in the default variant of the
// remote values and from its pick-up templates otherwise.
#pragma once

#include <vector>

#include "game/pickups/pickable_object.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace engine {
class Transform;
}

namespace game {

class PickUpGenerator : public engine::Behaviour {
public:
    std::vector<ItemTemplate> pickableObjects;
    std::vector<engine::Prefab> newObstacles;
    std::vector<engine::Transform*> waypoints;
    int range = 2;
    bool isObstacle = false;

    static constexpr float kItemSpread = 3.5f, kNewObstacleSpread = 3, kItemLift = 1.75f;

    void Start() override;
    // What Start lays, callable on its own; the objects made, in waypoint order.
    std::vector<engine::GameObject*> Generate();
};

}  // namespace game
