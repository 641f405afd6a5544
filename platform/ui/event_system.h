// Routes pointers to the widgets of the current world's canvases: finds the
// topmost raycast target under the pointer (canvases by sorting order, then
// hierarchy order), and delivers down, up, click, enter, exit, drag begin,
// drag and drag end to the handlers on it or its parents. It also keeps the
// selected (focused) widget and hands typed text to it. Hosts feed it one
// pointer sample per pointer per frame; tests do the same.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/pointer_events.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct PointerSample {
    int pointerId = 0;
    Vector2 position;   // screen pixels, origin bottom left
    bool down = false;  // pressed this frame
    bool held = false;  // pressed now
    bool up = false;    // released this frame
};

enum class TextKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

// A selected widget that takes typed text (the input field).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnTextKey(TextKey key) = 0;
    virtual bool wantsText() const = 0;
};

class EventSystem {
public:
    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10;

    void ProcessPointer(const PointerSample& sample);
    // The topmost raycast target under a screen point, or null.
    GameObject* RaycastTop(Vector2 screen);

    GameObject* selected() const { return selected_; }
    void SetSelected(GameObject* object);
    // Typed text and editing keys go to the selected widget.
    void SendText(const std::string& utf8);
    void SendKey(TextKey key);
    // Whether the selected widget wants text (the platform shows the keyboard).
    bool wantsTextInput() const;

    // Forget every pointer and the selection (the scene is going).
    void Reset();

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool known = false;
        GameObject* clickTarget = nullptr;
        std::vector<GameObject*> hoverChain;  // the hovered object and its parents
    };
    std::vector<Canvas*> CanvasesTopFirst() const;
    void UpdateHover(PointerState& s, GameObject* hit);
    static bool Alive(GameObject* o);

    std::map<int, PointerState> pointers_;
    GameObject* selected_ = nullptr;
};

}  // namespace engine
