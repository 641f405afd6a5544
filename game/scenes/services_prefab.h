// The long-lived services every scene brings: the sound player with its
// music and effect sources, the A/B configuration and the SDK relay. The
// first scene's copy lives for the run; later copies destroy themselves.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

engine::GameObject* BuildServices();

}  // namespace game
