// The picture of the jump tutorial: seen from above, the way round the pool
// crossed out and the arrow straight on over the water.
#pragma once

#include "platform/ui/sprite.h"

namespace engine::UIArt {

SpritePtr ShortcutTutorial();  // 320 × 240 units

}  // namespace engine::UIArt
