// A button: calls its click listeners when tapped while interactable, and
// shows it is pressed by tinting its target graphic (its own image unless
// set) while the pointer holds it down.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    UIEvent<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // null: the first graphic on this object
    Color normalColor = Color::white();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool isPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    ~Button() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Sets the tint from the state now (the game may call it after changing `interactable`).
    void Refresh();

private:
    Graphic* Target();
    bool pressed_ = false, inside_ = false;
    bool listed_ = false;  // in UIRegistry
};

}  // namespace engine
