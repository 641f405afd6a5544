/*
 * Passes pointer samples, then text input, to one shared event system, and draws the current
 * world's canvases in sorted order.
 */
#include "platform/ui/ui_module.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_registry.h"

namespace engine {

void UIModule::ReadInput() {
    if (pointerSource)
        for (const PointerSample& s : pointerSource()) events_.ProcessPointer(s);
    if (textSource) textSource(events_);
}

void UIModule::BuildOverlay(DrawList2D& out, int sw, int sh) {
    if (!World::HasCurrent()) return;
    std::vector<Canvas*> canvases = UIRegistry::Get().canvases.In(World::Current());
    // Stable, so canvases with equal sortingOrder keep the registry's order instead of swapping
    // between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) c->BuildOverlay(out, sw, sh);
}

}  // namespace engine
