/*
 * Copies the framebuffer now bound for drawing into RGBA bytes with the top row first, answers
 * pixel lookups on that copy and writes it out as an opaque PNG. An empty screen gives an empty
 * image, which the save step turns into a log line and false.
 */
#include "platform/render/screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/render/detail/gl.h"

namespace engine {

std::array<uint8_t, 4> PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored from the top while y counts from the bottom, so the row is flipped: in an
    // image 100 high, y = 0 reads row 99.
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage ReadFramebuffer() {
    PixelImage img;
    img.width = Screen::width();
    img.height = Screen::height();
    if (img.width <= 0 || img.height <= 0) return img;
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // glReadPixels takes from the read binding, which can differ from the draw one. This binding
    // and the pack alignment stay changed after the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(draw));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(img.width) * img.height * 4);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    img.rgba.resize(bottomUp.size());
    size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    img.rgba.begin() + static_cast<std::ptrdiff_t>((img.height - 1 - y) * row));
    return img;
}

bool SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Debug::Log("screenshot " + path + " not saved: nothing drawn");
        return false;
    }
    // The window's alpha is meaningless on screen; keep the PNG opaque.
    std::vector<uint8_t> opaque = image.rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, opaque.data(), image.width * 4)) {
        Debug::Log("screenshot " + path + " not saved: cannot write the file");
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path) { return SavePng(ReadFramebuffer(), path); }

}  // namespace engine
