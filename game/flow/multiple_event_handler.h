// A scripted event: an event set in the scene plus a delay in seconds of
// scaled time. Whoever schedules it runs the delayed call as one of its own
// timed sequences, so hiding or destroying that object cancels the call.
#pragma once

#include "game/flow/scene_event.h"
#include "platform/scene/behaviour.h"

namespace game {

struct MultipleEventHandler {
    SceneEvent _event;
    float delay = 0;

    // The delayed run of the record's own event.
    engine::Sequence Run() const { return Run(_event, delay); }
    // Waits `delay` seconds of scaled time, then runs `event` once.
    static engine::Sequence Run(SceneEvent event, float delay);
    // An entry with no listeners is empty and skipped when lists run.
    bool empty() const { return _event.empty(); }
};

// Schedules every non-empty entry of a list on `owner`, all in the same
// frame; their delays, not the list order, decide which runs first.
void InvokeAll(engine::Behaviour& owner, const std::vector<MultipleEventHandler>& list);

}  // namespace game
