// What differs between the desktop and the browser under the one SDL host:
// who drives the frames, how a frame is paced, the page's hooks (first
// frame, on-screen keyboard, a lost GL context) and the window's first
// size. Each build links one implementation: host_desktop.cpp or
// host_browser.cpp. Nothing above platform/app sees which.
#pragma once

#include <cstdint>
#include <functional>

namespace engine::host {

// Calls frame() until it returns false, then done() once. The desktop loops
// here and returns true after done(). The browser hands frame() to the
// page's animation frames and returns false at once: the frames go on after
// the call, so everything they use must outlive it.
bool RunFrames(std::function<bool()> frame, std::function<void()> done);

// After a frame that began at the performance counter `frameStart`: the
// desktop sleeps out the rest of the frame-rate target's budget; the
// browser's animation frames pace themselves, so it returns at once.
void PaceFrame(uint64_t frameStart);

// The window's size in points at start: the asked size on the desktop, the
// page's canvas in the browser (the page lays it out).
void InitialSize(int& width, int& height);

// Only an OpenGL ES 3.0 context exists (the browser's WebGL2).
bool GlesOnly();

// The first frame is on screen: the page takes its loading bar away.
void FirstFrameShown();

// The on-screen keyboard, while a text field is focused (the browser's
// needs a focused page element; the desktop has SDL's text input).
void ShowKeyboard(bool show);

// The GL context is lost (the page went to the background on a phone).
bool ContextLost();
// True once after the lost context came back.
bool TakeContextRestored();

}  // namespace engine::host
