// Starts the social and attribution services once analytics is ready and
// relays the analytics events to them: every event to the social service,
// the user-acquisition events to attribution (by name only).
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/sdk/game_event.h"

namespace game {

class SdkFirstInit : public engine::Behaviour {
public:
    // A run that ends without its scene calls (the world is simply dropped)
    // leaves the pointer behind; the next run starts clean.
    static void ResetInstance() { _instance = nullptr; }
    static SdkFirstInit* Instance() { return _instance; }

    // Once per app run, from the app's start-up, before any scene.
    static void OnGameStart();
    static void InitSocialAttribution();
    static void LogSocialEvent(const engine::GameEvent& gameEvent);
    static void LogUAEventAttribution(const engine::GameEvent& gameEvent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static SdkFirstInit* _instance;
};

}  // namespace game
