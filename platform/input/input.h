// Touches and the mouse as the game reads them each frame. On desktop the
// mouse drives the first touch; scripted input (headless runs, tests) comes
// in through the same path as real input. Positions are screen pixels,
// origin bottom left, y up (see Screen).
#pragma once

#include <string>

#include "platform/core/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its input fields react to. Escape is also the
// phone's back key.
enum class KeyCode { Backspace, Delete, Return, Escape, Left, Right, Home, End, Tab };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // index in [0, touchCount())

    // The primary pointer: the left mouse button or the first touch.
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vector2 mousePosition();

    // Keys: pressed this frame, held, released this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
};

}  // namespace engine
