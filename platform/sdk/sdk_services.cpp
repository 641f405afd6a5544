/*
 * Sets up the services for one run and then ticks them from the engine loop. The constructor
 * settles the data folder and the windowed modes before it starts advertising, and AfterUpdate
 * measures time on the same real-time clock. The services hold their state statically, so it
 * outlives this object until ResetAll.
 */
#include "platform/sdk/sdk_services.h"

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/random_names.h"
#include "platform/sdk/review.h"
#include "platform/sdk/social.h"
#include "platform/sdk/web_links.h"
#include "platform/storage/data_folder.h"

namespace engine {

SdkServices::SdkServices(const SdkOptions& options) {
    std::string folder = options.dataFolder.empty() ? DataFolder::Path() : options.dataFolder;
    EventLog::SetFile(folder + "/" + EventLog::kFileName);
    // A windowed run uses Overlay whatever options.ads says.
    Advertising::SetMode(options.windowed ? AdMode::Overlay : options.ads);
    Advertising::SetRemoteConfigFile(
        options.remoteConfigFile ? options.remoteConfigFile
                                 : std::optional<std::string>(folder + "/" + Advertising::kRemoteConfigFileName));
    Consent::SetWindowed(options.windowed);
    ReviewManager::SetWindowed(options.windowed);
    Haptics::AllowDevice(options.windowed);
    WebLinks::SetWindowed(options.windowed);
    // A failed load is only logged: the run starts anyway, with the name list as it was.
    if (!options.namesFile.empty()) {
        if (Status loaded = RandomNames::Load(options.namesFile); !loaded)
            Debug::Log("Random names: " + loaded.error());
    }
    // Read once, so advertising and the analytics delay count from the same instant.
    startedAt_ = Time::realtimeAsDouble();
    Advertising::Start(startedAt_);
}

SdkServices::~SdkServices() { EventLog::SetFile(""); }

void SdkServices::AfterUpdate() {
    double now = Time::realtimeAsDouble();
    // The advertising service initialized when it started; analytics reports
    // ready a moment later, and the game then starts the social and
    // attribution services.
    if (!Analytics::isInitialized() && now - startedAt_ >= Analytics::kInitializeDelay) Analytics::Initialize();
    Advertising::Tick(now);
    ReviewManager::Tick(now);
}

void SdkServices::ResetAll() {
    Analytics::Reset();
    Social::Reset();
    Attribution::Reset();
    Advertising::Reset();
    Consent::Reset();
    ReviewManager::Reset();
    Haptics::Reset();
    // WebLinks has no Reset; true is the value it starts with.
    WebLinks::SetWindowed(true);
    EventLog::SetFile("");
    EventLog::Clear();
}

}  // namespace engine
