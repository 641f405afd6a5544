// The finish line's mark: a "FinishPoint" trigger counts as the finish only
// when its object carries one. It also names how the level ends (a label
// for the scene's author; nothing reads it) and holds the level's bouquet
// throw, which the win and the scene's events start through it.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

enum class FinishActionType { Kiss = 0, ThrowBouqet = 1 };

// What the finish and the player's win ask of the bouquet throw. The throw
// lives with the finale, above the runners, so the runners reach it here.
class ThrowStart {
public:
    virtual ~ThrowStart() = default;
    // Starts the walk to the throw point; the level then ends through the catch.
    virtual void Activate() = 0;
};

class FinishAction : public engine::Behaviour {
public:
    FinishActionType finishActionType = FinishActionType::Kiss;
    ThrowStart* tapTimingThrowControl = nullptr;

    // For scene events: starts the level's throw.
    void ActivateThrowBouqet();
};

}  // namespace game
