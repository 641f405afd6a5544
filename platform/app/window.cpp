#include "platform/app/window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace engine {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& t, int& out) {
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return out >= 64 && out <= 8192;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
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
    SDL_GL_SetSwapInterval(1);
    window_ = w;
    context_ = ctx;
    Screen::SetSize(width(), height());
    return true;
}

void Window::Close() {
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
    if (active == textInput_ || !window_) return;
    textInput_ = active;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        for (auto& l : listeners_) l(e);
    }
    return open;
}

int64_t Window::Run(World& world, const RunLimits& limits) {
    int64_t frames = 0;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    while (!world.quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsed >= *limits.seconds) break;
        if (!PollEvents()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        elapsed += dt;
        // The drawable size, not the window's: they differ on high-density screens.
        Screen::SetSize(width(), height());
        glViewport(0, 0, width(), height());
        glClearColor(0.96f, 0.86f, 0.90f, 1.0f);  // the game's soft pink, until a renderer draws
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.Frame(dt);
        SwapBuffers();
        ++frames;
        if (limits.afterFrame && !limits.afterFrame()) break;
        // Swap interval paces us on a real display; a target below the
        // display rate (or no vsync) is honoured by sleeping the rest.
        int target = Time::targetFrameRate();
        if (target > 0) {
            double budget = 1.0 / target;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return frames;
}

}  // namespace engine
