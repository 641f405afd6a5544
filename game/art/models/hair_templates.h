// The bride's hair styles that a shop item can name, as templates: each copy is one
// object with the style's mesh on a renderer at its root, to be placed under
// the bride's head bone. Slot 0 is the hair (the item's material goes
// there), slot 1 the style's clip or band.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/prefab.h"

namespace game {

// "LongStraight", "Bun", "Ponytail", "Bob" (the bride model's own) and the
// shop's "Braid", "TwinBuns", "SidePonytail", "CurlyBob".
const std::vector<std::string>& HairStyles();
// The template of that style; an empty one when there is no such style.
engine::Prefab HairTemplate(const std::string& style);

}  // namespace game
