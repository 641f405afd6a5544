// The level record of a level scene: its name, its key scene nodes and its
// three lists of scripted events (at level start, at the race end, and on
// demand).
#pragma once

#include <string>
#include <vector>

#include "game/flow/multiple_event_handler.h"

namespace game {

class UIController;
class Groom;
class PickableObject;

class Level : public engine::Behaviour {
public:
    std::string levelName;
    std::vector<MultipleEventHandler> _levelStartEvents;
    std::vector<MultipleEventHandler> _levelEndEvents;
    std::vector<MultipleEventHandler> _setLevelEndEvents;
    UIController* uIController = nullptr;
    engine::GameObject* kissPoint = nullptr;
    Groom* groom = nullptr;  // held disabled until the race has a winner
    // The item templates of the level's item generator, which the pick-ups
    // bar turns into slots at level start.
    std::vector<PickableObject*> pickableObjects;

    void OnEnable() override;

    void InvokeAllEvents(const std::vector<MultipleEventHandler>& eventList);
    // Ends the race: the runners stop, and the end events are scheduled.
    void LevelEnd();
    void SetLevelEnd();  // for scene events and buttons
};

}  // namespace game
