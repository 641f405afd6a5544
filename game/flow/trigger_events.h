// A trigger volume on the track that schedules its scripted events every
// time anything with a collider enters it (no filter, no once-only guard).
#pragma once

#include <vector>

#include "game/flow/multiple_event_handler.h"

namespace game {

class TriggerEvents : public engine::Behaviour {
public:
    std::vector<MultipleEventHandler> _triggerEvents;

    void OnTriggerEnter(engine::Collider* other) override;
};

// Hides its own object 4 s (scaled) after its first frame.
class SelfDeActivate : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Sequence HideLater();
};

}  // namespace game
