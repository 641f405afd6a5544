#include "game/services/config_debug.h"

#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"

namespace game {

ConfigDebug* ConfigDebug::_instance = nullptr;

void ConfigDebug::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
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
    if (_instance == this) _instance = nullptr;
}

const PlayerConfig& ConfigDebug::Current() {
    static const PlayerConfig defaults;
    if (_instance && _instance->playerConfig) return *_instance->playerConfig;
    return defaults;
}

}  // namespace game
