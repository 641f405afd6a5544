// The only place that sees the build's attribution settings.
#include "platform/sdk/attribution.h"

namespace engine {

std::string Attribution::BuildAppToken() { return ALTAR_ATTRIBUTION_TOKEN; }
std::string Attribution::BuildDefaultTracker() { return ALTAR_ATTRIBUTION_TRACKER; }

}  // namespace engine
