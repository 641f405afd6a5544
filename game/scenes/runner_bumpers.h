// The two bumpers of a runner, front and back, for the bouquet ram.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class Controller;

// Adds them under the runner's object; `flyParticle` is shown on her when she is rammed.
void AddBumpers(Controller* runner, engine::GameObject* flyParticle);

}  // namespace game
