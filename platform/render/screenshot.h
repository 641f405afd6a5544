// Reading back what was drawn: the current framebuffer's pixels, and PNG
// screenshots of it (for --screenshot, reviews and tests).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // first row at the top
    // Colour at a screen position (origin bottom left, as touches are).
    std::array<uint8_t, 4> At(int x, int y) const;
};

// The framebuffer bound for drawing, at the Screen's size (the window's
// back buffer before the swap, or an OffscreenContext's).
PixelImage ReadFramebuffer();
// False (with a log line) when the file cannot be written.
bool SavePng(const PixelImage& image, const std::string& path);
bool SaveScreenshot(const std::string& path);

}  // namespace engine
