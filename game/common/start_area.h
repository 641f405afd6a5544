// The start-tap screen of a level as the camera's intro sees it: the glide
// shows its object again when it ends. The level flow's `TouchDown` is the
// one kind; the camera finds it by this base, below the flow.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class StartArea : public engine::Behaviour {};

}  // namespace game
