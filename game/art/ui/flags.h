// The little flags the brides carry: simple designs drawn in code (stripes,
// crosses, hearts, stars, a sun) in many colours. None is a country's flag;
// they are the game's own, so a rival's flag never reads as a nationality.
#pragma once

#include <vector>

#include "platform/ui/sprite.h"

namespace engine::UIArt {

// Every flag design, 120 × 80 design units each; made once per run.
const std::vector<SpritePtr>& FlagDesigns();

}  // namespace engine::UIArt
