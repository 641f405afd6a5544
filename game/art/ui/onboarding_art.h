// The picture of the jump tutorial: seen from above, the way round the pool
// crossed out and the arrow on over the water to the far deck, a little left.
#pragma once

#include "platform/ui/sprite.h"

namespace engine::UIArt {

SpritePtr ShortcutTutorial();  // 320 × 240 units

}  // namespace engine::UIArt
