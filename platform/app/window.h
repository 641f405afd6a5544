// The windowed host: an SDL2 window with an OpenGL 3.3 core context (GLES
// 3.0 when asked), the real-time loop, and the hooks through which the
// input and render modules see the platform. SDL and GL stay behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/loop.h"

union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Altar Dash";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;  // offscreen rendering for screenshots and tests
    bool gles = false;    // an OpenGL ES 3.0 context instead of GL 3.3 core
};

// "WxH" (as --window takes it) into a size; false on anything else or on
// sizes outside 64..8192.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a log line when no window or GL context can be had.
    bool Open(const WindowSettings& settings);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    int width() const;  // drawable size in pixels
    int height() const;
    void SwapBuffers();
    void ToggleFullscreen();
    // The on-screen keyboard / text-input mode, while an input field is focused.
    void SetTextInput(bool active);

    // Every SDL event goes to these, in order, before the frame runs.
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Pumps events; false once the user asked to close the window.
    bool PollEvents();

    // Runs the world in real time until it quits, the window closes or a
    // limit is reached; honours the frame-rate target.
    int64_t Run(World& world, const RunLimits& limits);

private:
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool fullscreen_ = false;
    bool textInput_ = false;
};

}  // namespace engine
