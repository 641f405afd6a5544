// Screen-space drawing for the UI: textured, coloured triangles in batches,
// drawn by the renderer over the 3D scene in the order given. Images are
// CPU pictures the renderer uploads (again when their version changes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4, first row at the top
    // A coverage picture (the font's pages) holds one byte a pixel here
    // instead, and is drawn as white with that alpha: a quarter of the
    // memory, in the picture and in its texture.
    std::vector<uint8_t> coverage;
    uint64_t version = 1;  // bump after changing the pixels
    bool linearFilter = true;

    bool isCoverage() const { return !coverage.empty(); }
    // Whether the pixels are all there for the size.
    bool complete() const {
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        return width > 0 && height > 0 && (isCoverage() ? coverage.size() >= n : rgba.size() >= n * 4);
    }
    uint8_t AlphaAt(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        return isCoverage() ? coverage[i] : rgba[i * 4 + 3];
    }
};

struct Vertex2D {
    float x, y;  // screen pixels, origin bottom left, y up
    float u, v;  // into the batch's image (v = 0 at the image's top row)
    uint8_t r, g, b, a;
};

struct DrawBatch2D {
    const Image* image = nullptr;    // null: plain colour
    std::vector<Vertex2D> vertices;  // triangle list
};

struct DrawList2D {
    std::vector<DrawBatch2D> batches;
    void Clear() { batches.clear(); }
};

// Whoever has something to draw over the scene each frame (the UI canvas,
// an ad overlay) implements this and registers with the renderer.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
