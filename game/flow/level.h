// The level record of a level scene: its name, its key scene nodes and its
// three lists of scripted events (at level start, at the race end, and on
// demand).
#pragma once

#include <string>
#include <vector>

#include "game/flow/multiple_event_handler.h"
#include "game/pickups/pickable_object.h"

namespace game {

class UIController;
class Groom;
class PickUpGenerator;
struct PickableKind;

class Level : public engine::Behaviour {
public:
    std::string levelName;
    std::vector<MultipleEventHandler> _levelStartEvents;
    std::vector<MultipleEventHandler> _levelEndEvents;
    std::vector<MultipleEventHandler> _setLevelEndEvents;
    UIController* uIController = nullptr;
    engine::GameObject* kissPoint = nullptr;
    Groom* groom = nullptr;  // held disabled until the race has a winner
    // The source of the pick-ups bar's slots at level start: the item
    // generator's templates, or without one the kinds placed by hand.
    PickUpGenerator* pickupGenerator = nullptr;
    std::vector<PickableKind> pickableObjects;

    void OnEnable() override;

    void InvokeAllEvents(const std::vector<MultipleEventHandler>& eventList);
    // Ends the race: the runners stop, and the end events are scheduled.
    void LevelEnd();
    void SetLevelEnd();  // for scene events and buttons
};

}  // namespace game
