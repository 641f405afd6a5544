// An area that reports drags to listeners, for scrolling lists and steering
// surfaces that want events without a class of their own. Needs a raycast
// target (an image, transparent if need be) on its object or a child.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace engine {

class DragSurface : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    UIEvent<const PointerEventData&> onPointerDown, onPointerUp, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
