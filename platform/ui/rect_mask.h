// A clipping area: the element's rectangle (its screen bounds) clips what
// its children draw and where they take the pointer, as a scrolling list
// needs to show only its window onto a long row of pages. Masks nest: a
// child mask clips to the overlap of both. The mask's own graphic is not
// clipped by itself. Needs a RectTransform on the same object.
#pragma once

#include "platform/scene/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
