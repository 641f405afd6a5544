// Scene references are set by the scene and may be missing in a lean scene
// (a test fixture, a level without that panel); showing or hiding a missing
// object does nothing.
#pragma once

#include "platform/scene/game_object.h"

namespace game {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object && !object->destroyed()) object->SetActive(shown);
}

}  // namespace game
