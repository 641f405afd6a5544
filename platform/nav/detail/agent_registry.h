// The agents that are enabled now, across worlds, in the order they were
// enabled: the surface walks it each frame. Private to the navigation module.
#pragma once

#include <vector>

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

std::vector<NavMeshAgent*>& EnabledAgents();

}  // namespace engine::detail
