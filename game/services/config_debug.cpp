/*
 * Claims the run state's slot in Awake, then creates the config record in Start and queues its
 * remote fill. Readers go through Current, which works at any point of the run.
 */
#include "game/services/config_debug.h"

#include "game/common/run_state.h"
#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"

namespace game {

namespace {
ConfigDebug*& TheInstance() { return RunState::Current().configDebug; }
}  // namespace

ConfigDebug* ConfigDebug::Instance() { return TheInstance(); }

void ConfigDebug::Awake() {
    if (TheInstance() && TheInstance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
}

void ConfigDebug::Start() {
    gameObject()->world()->DontDestroyOnLoad(gameObject());
    if (isGameStarted) return;
    playerConfig = std::make_shared<PlayerConfig>();
    std::weak_ptr<PlayerConfig> record = playerConfig;
    engine::Advertising::RunWhenInitialized([record] {
        if (auto r = record.lock()) engine::Advertising::FillFromRemote(*r);
    });
    isGameStarted = true;
}

void ConfigDebug::OnDestroy() {
    // Only the copy in the slot may clear it; a destroyed duplicate must leave the first one
    // reachable.
    if (TheInstance() == this) TheInstance() = nullptr;
}

const PlayerConfig& ConfigDebug::Current() {
    static const PlayerConfig defaults;
    // Between Awake and Start the instance exists without a record, so both are tested.
    if (TheInstance() && TheInstance()->playerConfig) return *TheInstance()->playerConfig;
    return defaults;
}

}  // namespace game
