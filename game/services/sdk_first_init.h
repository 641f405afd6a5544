// Starts the social and attribution services once analytics is ready and
// relays the analytics events to them: every event to the social service,
// the user-acquisition events to attribution (by name only).
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/sdk/game_event.h"

namespace game {

class SdkFirstInit : public engine::Behaviour {
public:
    // The first copy made in the run (held in the run state, so a run that
    // ends without its scene calls is cleaned up by the run state's reset).
    static SdkFirstInit* Instance();

    // Once per app run, from the app's start-up, before any scene.
    static void OnGameStart();
    static void InitSocialAttribution();
    static void LogSocialEvent(const engine::GameEvent& gameEvent);
    static void LogUAEventAttribution(const engine::GameEvent& gameEvent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
