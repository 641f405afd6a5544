// Screen-space drawing for the UI: textured, coloured triangles in batches,
// drawn by the renderer over the 3D scene in the order given. Images are
// CPU pictures the renderer uploads (again when their version changes).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4, first row at the top
    uint64_t version = 1;       // bump after changing the pixels
    bool linearFilter = true;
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
