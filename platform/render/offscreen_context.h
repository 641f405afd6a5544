// A GL context with no window: EGL on Mesa's surfaceless platform, drawing
// into a framebuffer object of a given size. Tests and headless screenshot
// runs render into it; while it lives, the Screen reports its size.
#pragma once

#include <cstdint>

namespace engine {

struct OffscreenSettings {
    int width = 540;
    int height = 960;
    bool gles = false;  // GLES 3.0 instead of GL 3.3 core
};

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False with a log line when no EGL display or context can be had.
    bool Open(const OffscreenSettings& settings = {});
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    bool gles() const { return gles_; }

    // Makes it current with its framebuffer bound for drawing.
    void MakeCurrent();
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool gles_ = false;
};

}  // namespace engine
