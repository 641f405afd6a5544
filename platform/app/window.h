// The windowed host: an SDL2 window with an OpenGL 3.3 core context (GLES
// 3.0 when asked), the real-time loop, and the hooks through which the
// input and render modules see the platform. SDL and GL stay behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
    // limit is reached, then calls finished with the number of frames run.
    // On the desktop this is a loop that returns true after finished. In the
    // browser each frame is a callback of the page: Run returns false at
    // once and the run goes on, so the window, the world and all they use
    // must live on (for the page's life) after the call.
    bool Run(World& world, const RunLimits& limits, std::function<void(int64_t frames)> finished);

    // Called before the next frame once a lost GL context is back (a phone
    // that backgrounded the page): every GPU object has to be made again.
    void OnContextRestored(std::function<void()> handler);

private:
    struct FramePump {
        World& world;
        RunLimits limits;
        std::function<void(int64_t)> finished;
        uint64_t last = 0;  // performance counter at the last frame
        double elapsed = 0;
        double work = 0;  // seconds spent in frames, without the waits between them
        int64_t frames = 0;
    };
    static void LogFrameTimes(const FramePump& pump);
    // One frame of Run; false when the run ends.
    bool Frame(FramePump& pump);

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool fullscreen_ = false;
    bool textInput_ = false;
    std::unique_ptr<FramePump> pump_;
    std::function<void()> contextRestored_;
};

}  // namespace engine
