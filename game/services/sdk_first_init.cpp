/*
 * Hooks the social and attribution services onto analytics. OnGameStart only registers a listener;
 * once analytics reports ready, that listener starts both services and then subscribes the two
 * relay functions to the analytics event streams. All of this is static and needs no instance,
 * while the scene component merely keeps one copy alive for the run.
 */
#include "game/services/sdk_first_init.h"

#include "game/common/run_state.h"
#include "platform/scene/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/social.h"

namespace game {

namespace {
SdkFirstInit*& TheInstance() { return RunState::Current().sdkFirstInit; }
}  // namespace

SdkFirstInit* SdkFirstInit::Instance() { return TheInstance(); }

void SdkFirstInit::OnGameStart() {
    engine::Analytics::AddInitializedListener([] {
        engine::Social::Initialize();
        engine::AttributionConfig config(engine::Attribution::BuildAppToken(),
                                         engine::AttributionEnvironment::Production, true);
        config.SetLogLevel(engine::AttributionLogLevel::Verbose);
        config.SetDefaultTracker(engine::Attribution::BuildDefaultTracker());
        engine::Attribution::Start(config);
        // Comes after Attribution::Start so that the relay handlers are not subscribed before
        // attribution has been started.
        InitSocialAttribution();
    });
}

void SdkFirstInit::InitSocialAttribution() {
    engine::Analytics::eventLogged().Add(&SdkFirstInit::LogSocialEvent);
    engine::Analytics::userAcquisitionEventLogged().Add(&SdkFirstInit::LogUAEventAttribution);
}

void SdkFirstInit::LogSocialEvent(const engine::GameEvent& gameEvent) {
    // Events that arrive while the social service is not initialized are dropped here, not queued
    // for later.
    if (!engine::Social::IsInitialized()) return;
    engine::Social::LogAppEvent(gameEvent.eventName, std::nullopt, gameEvent.eventParams);
}

void SdkFirstInit::LogUAEventAttribution(const engine::GameEvent& gameEvent) {
    engine::Attribution::TrackEvent(engine::AttributionEvent(gameEvent.eventName));
}

void SdkFirstInit::Awake() {
    if (TheInstance() && TheInstance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
}

void SdkFirstInit::Start() { gameObject()->world()->DontDestroyOnLoad(gameObject()); }

void SdkFirstInit::OnDestroy() {
    // The test keeps a duplicate's destruction from emptying the slot held by the first copy.
    if (TheInstance() == this) TheInstance() = nullptr;
}

}  // namespace game
