// Starts the game's services for a run and drives them from the engine
// loop: the advertising service is initialized when the services start,
// analytics reports "initialized" a moment later, shows run and end, review
// operations complete. Works
// frame by frame in headless runs, where real time is the fixed frame time.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/engine_module.h"
#include "platform/sdk/advertising.h"

namespace engine {

struct SdkOptions {
    bool windowed = false;                        // overlays and prompts, haptic devices
    AdMode ads = AdMode::Fill;                    // headless outcome; the windowed game uses Overlay
    std::optional<std::string> remoteConfigFile;  // else remote_config.json in the data folder
    std::string dataFolder;                       // empty: the current data folder
    std::string namesFile;                        // empty: no names loaded
};

class SdkServices : public EngineModule {
public:
    // Opens events.jsonl, sets the modes, loads the names and starts the
    // services' clock at the current real time.
    explicit SdkServices(const SdkOptions& options);
    ~SdkServices() override;

    void AfterUpdate() override;

    // Forget every service's state (tests, and between runs of one process).
    static void ResetAll();

private:
    double startedAt_ = 0;
};

}  // namespace engine
