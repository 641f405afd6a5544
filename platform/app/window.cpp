/*
 * Opens an SDL window with a GL context and drives a world through it one frame at a time. Run
 * keeps the state of the run in pump_ and hands Frame to the host; each call checks the limits,
 * drains the events, measures the time passed, runs the world and swaps the buffers. Open has to
 * succeed before a run can draw. While window_ is null the sizes read as 0 and a swap does
 * nothing.
 */
#include "platform/app/window.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cstdio>

#include "platform/app/host.h"
#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace engine {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    // There must be at least one character on each side of the separator: "x960" and "540x" both
    // stop here.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& t, int& out) {
        // Five digits at most keep std::stoi far from overflow, and digits only means it cannot
        // throw. A second separator is refused here too: "1x2x3" leaves "2x3" as the height.
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return out >= 64 && out <= 8192;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    // Written only once both numbers have passed, so a caller's defaults survive a failed parse.
    width = w;
    height = h;
    return true;
}

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& s) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // the mouse drives the first touch
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::Log(std::string("no video: ") + SDL_GetError());
        return false;
    }
    const bool gles = s.gles || host::GlesOnly();
    // SDL reads the GL attributes when it creates the window and context, so they are all set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    // The host gets local copies to adjust, so the settings stay as the caller gave them.
    int w0 = s.width, h0 = s.height;
    host::InitialSize(w0, h0);
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w0, h0, flags);
    if (!w) {
        Debug::Log(std::string("no window: ") + SDL_GetError());
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Debug::Log(std::string("no GL context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        return false;
    }
    // Asks for a swap on each display refresh. The result is not checked, so a driver that refuses
    // does not make Open fail.
    SDL_GL_SetSwapInterval(1);
    window_ = w;
    context_ = ctx;
    // Comes after window_ is set, because width() and height() return 0 without it.
    Screen::SetSize(width(), height());
    return true;
}

void Window::Close() {
    // The context goes before the window it was made for. Both pointers are cleared only at the
    // end, since the subsystem is quit only if a window was open; a second Close, such as the
    // destructor's, then finds nothing to do.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = window_ = nullptr;
}

int Window::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetTextInput(bool active) {
    // Repeated calls with the same state never reach the host. Without a window textInput_ stays
    // as it was, so the same request still takes effect once a window is open.
    if (active == textInput_ || !window_) return;
    textInput_ = active;
    host::ShowKeyboard(active);
}

void Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    // The queue is drained even after a quit event, and the listeners get that event and F11 as
    // well. A listener must not add another from inside its call, as that could reallocate the
    // vector being walked.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        for (auto& l : listeners_) l(e);
    }
    return open;
}

// How long frames took: the work of one (the world's frame and the swap)
// and the time from one to the next (with the wait for the display). The
// browser and desktop builds are compared by these.
void Window::LogFrameTimes(const FramePump& pump) {
    if (pump.frames <= 0) return;
    char line[160];
    // With 120 frames, 0.6 s of work and 2.0 s elapsed this reports 5.00 ms of work and 16.67 ms
    // apart.
    std::snprintf(line, sizeof line, "window: %lld frames, %.2f ms of work and %.2f ms apart on average",
                  static_cast<long long>(pump.frames), pump.work * 1000.0 / static_cast<double>(pump.frames),
                  pump.elapsed * 1000.0 / static_cast<double>(pump.frames));
    Debug::Log(line);
}

bool Window::Frame(FramePump& pump) {
    const RunLimits& limits = pump.limits;
    if (pump.world.quitRequested()) return false;
    // Limits are tested before a frame starts: with a limit of 3 the fourth call ends the run, and
    // a limit of 0 ends it before anything is drawn.
    if (limits.frames && pump.frames >= *limits.frames) return false;
    if (limits.seconds && pump.elapsed >= *limits.seconds) return false;
    if (!PollEvents()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - pump.last) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on even when the context is lost below, so the world is not handed the whole gap as
    // one large step afterwards. Lost time still counts towards the seconds limit, but not as
    // frames.
    pump.last = now;
    pump.elapsed += dt;
    if (host::ContextLost()) return true;  // nothing can draw until the page gives the context back
    // Runs before the world draws, so that GPU objects are made again before they are used.
    if (host::TakeContextRestored() && contextRestored_) contextRestored_();
    // The drawable size, not the window's: they differ on high-density screens.
    Screen::SetSize(width(), height());
    glViewport(0, 0, width(), height());
    glClearColor(0.96f, 0.86f, 0.90f, 1.0f);  // the game's soft pink, until a renderer draws
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pump.world.Frame(dt);
    SwapBuffers();
    // Measured from the same counter value as dt and before PaceFrame, so the host's pacing is not
    // counted as work.
    pump.work +=
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (++pump.frames == 1) host::FirstFrameShown();
    if (limits.afterFrame && !limits.afterFrame()) return false;
    host::PaceFrame(now);
    return true;
}

bool Window::Run(World& world, const RunLimits& limits, std::function<void(int64_t frames)> finished) {
    // Held in a member because the frame callbacks may run after Run has returned. The limits are
    // copied, but the world is held by reference and must outlive the run.
    pump_ = std::make_unique<FramePump>(FramePump{world, limits, std::move(finished)});
    // Set just before the first frame, so its dt does not include the time spent loading.
    pump_->last = SDL_GetPerformanceCounter();
    return host::RunFrames([this] { return Frame(*pump_); },
                           [this] {
                               LogFrameTimes(*pump_);
                               if (pump_->finished) pump_->finished(pump_->frames);
                           });
}

void Window::OnContextRestored(std::function<void()> handler) { contextRestored_ = std::move(handler); }

}  // namespace engine
