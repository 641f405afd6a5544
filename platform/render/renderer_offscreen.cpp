// Pictures drawn away from the screen: a world of its own (a studio with a
// camera, a light and a model) drawn into a framebuffer object and read
// back as a UI picture. Renderbuffers of RGBA8 and 24-bit depth, a read of
// RGBA bytes: what GL 3.3, GLES 3.0 and WebGL 2 all have.
#include <algorithm>
#include <cstddef>

#include "platform/core/debug.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

// Larger than any icon needs, and within every GLES 3.0 renderbuffer.
constexpr int kMaxPictureSide = 2048;

// Averages each `n` × `n` block of the bottom-up drawn pixels into one of
// the picture (first row at the top). The drawn colours are over a clear
// of alpha 0, so each is weighted by its coverage: an edge keeps the
// model's colour rather than darkening towards the clear's.
void Downsample(const std::vector<uint8_t>& drawn, int n, Image& out) {
    const int drawnWidth = out.width * n;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx) {
                    const size_t i = (static_cast<size_t>(y * n + dy) * drawnWidth + (x * n + dx)) * 4;
                    const unsigned a = drawn[i + 3];
                    for (int c = 0; c < 3; ++c) sum[c] += drawn[i + c] * a;
                    alpha += a;
                }
            uint8_t* p = &out.rgba[(static_cast<size_t>(out.height - 1 - y) * out.width + x) * 4];
            if (alpha > 0)
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + alpha / 2) / alpha);
            const unsigned samples = static_cast<unsigned>(n * n);
            p[3] = static_cast<uint8_t>((alpha + samples / 2) / samples);
        }
}

}  // namespace

std::shared_ptr<Image> Renderer::RenderToImage(World& world, int width, int height, int supersample) {
    if (!impl_ || width <= 0 || height <= 0) return nullptr;
    Impl& r = *impl_;
    gl::ActiveContext() = r.context;
    const int n = std::clamp(supersample, 1, 4);
    width = std::min(width, kMaxPictureSide / n);
    height = std::min(height, kMaxPictureSide / n);
    const int dw = width * n, dh = height * n;

    GLint drawTarget = 0, readTarget = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    glGetIntegerv(GL_VIEWPORT, viewport);

    glBindFramebuffer(GL_FRAMEBUFFER, r.pictureTarget.Sized(dw, dh));
    r.pictureLastUsed = r.frame;
    std::shared_ptr<Image> picture;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::Log("renderer: cannot draw a picture of " + std::to_string(dw) + "x" + std::to_string(dh) +
                   " away from the screen");
    } else {
        {
            CurrentWorldScope drawn(world);
            DrawWorldOffscreen(dw, dh);
        }
        std::vector<uint8_t> pixels(static_cast<size_t>(dw) * dh * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        picture = std::make_shared<Image>();
        picture->width = width;
        picture->height = height;
        Downsample(pixels, n, *picture);
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

}  // namespace engine
