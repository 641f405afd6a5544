/*
 * Hands made-up SDL events to the event source and checks what Input reports after the next frame.
 * SDL can report one action twice, as a mouse event and as a touch, and the tests insist that it
 * is counted once in both directions: a mouse with its touch copy, and a finger with its mouse
 * copy. The rest covers hovering, the right button, loss of focus, text and keys. Events are
 * queued up by calling the helpers first; a frame then turns them into input state.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/input/sdl_event_source.h"

using namespace engine;
using testing_input::InputFixture;
using testing_input::Seen;

namespace {

// What SDL delivers for the mouse with the mouse-as-touch hint on: the mouse
// event itself and a finger copy on the mouse's touch device.
class SdlInput : public InputFixture {
protected:
    // Bound to the fixture's input module, a base class member, which is therefore built before
    // this and destroyed after it.
    SdlEventSource sdl{input};

    // `which` tells a real mouse from the one SDL makes up for touches, SDL_TOUCH_MOUSEID.
    // Coordinates are window pixels with y down.
    void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        sdl.Handle(e);
    }
    void MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        sdl.Handle(e);
    }
    // Finger coordinates are fractions of the window, not pixels. The default device is the one
    // SDL uses for touches copied from the mouse.
    void Finger(Uint32 type, float x, float y, SDL_TouchID device = SDL_MOUSE_TOUCHID, SDL_FingerID finger = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.Handle(e);
    }
    // A mouse action as SDL reports it: the mouse event, then its touch copy.
    void MouseDown(float fx, float fy) {
        MouseButton(true, static_cast<int>(fx * 540), static_cast<int>(fy * 960));
        Finger(SDL_FINGERDOWN, fx, fy);
    }
    void MouseDrag(float fx, float fy) {
        MouseMotion(static_cast<int>(fx * 540), static_cast<int>(fy * 960), SDL_BUTTON_LMASK);
        Finger(SDL_FINGERMOTION, fx, fy);
    }
    void MouseUp(float fx, float fy) {
        MouseButton(false, static_cast<int>(fx * 540), static_cast<int>(fy * 960));
        Finger(SDL_FINGERUP, fx, fy);
    }
};

TEST_F(SdlInput, AMouseDragIsOneTouchNotTwo) {
    MouseDown(0.5f, 0.25f);
    Seen s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(s.touches[0].position.x, 270, 1e-3);
    // SDL's y runs down, so a quarter from the top is (1 - 0.25) × 960 = 720.
    EXPECT_NEAR(s.touches[0].position.y, 720, 1e-3);
    EXPECT_TRUE(s.down && s.held);

    MouseDrag(0.6f, 0.25f);
    MouseDrag(0.7f, 0.25f);
    s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // From 0.5 to 0.7 of 540 pixels is 108; counting the touch copies as well would double it.
    EXPECT_NEAR(s.touches[0].deltaPosition.x, 108, 1e-3) << "both motions in one frame add up once";
    EXPECT_FALSE(s.down);

    s = Frame();
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Stationary);

    MouseUp(0.7f, 0.25f);
    s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.up && !s.held);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInput, AClickInsideOneFrameIsDownThenUp) {
    MouseDown(0.5f, 0.5f);
    MouseUp(0.5f, 0.5f);
    // The three frames run in the order written, as each initialiser finishes before the next
    // begins.
    Seen first = Frame(), second = Frame(), third = Frame();
    EXPECT_TRUE(first.down && first.held && !first.up);
    EXPECT_EQ(first.touches.at(0).phase, TouchPhase::Began);
    // The release arrived in the same frame as the press but is reported one frame later, so code
    // that polls once a frame sees both.
    EXPECT_TRUE(!second.down && !second.held && second.up);
    EXPECT_EQ(second.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(third.touches.empty());
    EXPECT_FALSE(third.up);
}

TEST_F(SdlInput, TouchScreenCopiesInTheMouseAreIgnored) {
    // A real finger: SDL adds mouse events from the touch mouse.
    Finger(SDL_FINGERDOWN, 0.1f, 0.9f, 7, 42);
    // Same spot as the finger, 0.1 × 540 = 54 and 0.9 × 960 = 864, but marked as coming from
    // touch. Taking it as a real mouse would add a second touch.
    MouseButton(true, 54, 864, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    MouseMotion(54, 864, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID);
    Seen s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    // SDL's own finger number, 42, is not passed on; the touch gets the lowest free id.
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_NEAR(s.touches[0].position.x, 54, 1e-3);
    EXPECT_NEAR(s.touches[0].position.y, 96, 1e-3);
}

TEST_F(SdlInput, HoverMovesThePointerWithoutTouching) {
    // A state of 0 means no button is held, so the pointer moves and no touch begins. The y of 160
    // from the top becomes 800 from the bottom.
    MouseMotion(100, 160, 0);
    Seen s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_FALSE(s.held);
    EXPECT_NEAR(s.mouse.x, 100, 1e-3);
    EXPECT_NEAR(s.mouse.y, 800, 1e-3);
}

TEST_F(SdlInput, RightButtonIsAMouseButtonNotATouch) {
    MouseButton(true, 10, 10, SDL_BUTTON_RIGHT);
    Seen s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_FALSE(s.down);
    // Index 1 is the right button; index 0, the one tied to touches, stays up.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    MouseButton(false, 10, 10, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(SdlInput, LosingFocusCancelsHeldTouches) {
    MouseDown(0.5f, 0.5f);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // After this the window may not get the button's release, so a held touch would stay down for
    // good if it were not cancelled.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.Handle(e);
    Seen s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
    // A cancelled touch still counts as a release of the button.
    EXPECT_TRUE(s.up);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInput, TextAndTheBackKey) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed-size buffer, so the copy is bounded by its size.
    SDL_strlcpy(text.text.text, "Ayşe", sizeof(text.text.text));
    sdl.Handle(text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    // Android's back key is reported as Escape.
    back.key.keysym.sym = SDLK_AC_BACK;
    sdl.Handle(back);
    back.key.repeat = 1;  // held keys repeat; that is not a new press
    sdl.Handle(back);
    Frame();
    EXPECT_EQ(Input::inputString(), "Ayşe");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // No key-up event was sent, so the key stays held although its down frame has passed.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
