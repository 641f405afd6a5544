// Rasterises a draw list on the CPU the way the renderer would (textured,
// tinted triangles, alpha only), so tests can measure what a widget covers.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/draw_list_2d.h"

namespace testing_ui {

// Coverage (0..1, the drawn alpha) per pixel of a w × h screen, row 0 at the bottom.
inline std::vector<float> CoverageOf(const engine::DrawList2D& list, int w, int h) {
    std::vector<float> cover(static_cast<size_t>(w) * h, 0);
    for (const auto& batch : list.batches) {
        for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
            const engine::Vertex2D* v = &batch.vertices[i];
            float minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
            float minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
            float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
            if (std::abs(area) < 1e-9f) continue;
            for (int y = std::max(0, int(minY)); y < std::min(h, int(maxY) + 1); ++y)
                for (int x = std::max(0, int(minX)); x < std::min(w, int(maxX) + 1); ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    float w0 = ((v[1].x - px) * (v[2].y - py) - (v[2].x - px) * (v[1].y - py)) / area;
                    float w1 = ((v[2].x - px) * (v[0].y - py) - (v[0].x - px) * (v[2].y - py)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    float a = v[0].a / 255.0f;
                    if (batch.image) {
                        float u = w0 * v[0].u + w1 * v[1].u + w2 * v[2].u;
                        float t = w0 * v[0].v + w1 * v[1].v + w2 * v[2].v;
                        int ix = std::clamp(int(u * batch.image->width), 0, batch.image->width - 1);
                        int iy = std::clamp(int(t * batch.image->height), 0, batch.image->height - 1);
                        a *= batch.image->AlphaAt(ix, iy) / 255.0f;
                    }
                    float& c = cover[static_cast<size_t>(y) * w + x];
                    c = a + c * (1 - a);
                }
        }
    }
    return cover;
}

}  // namespace testing_ui
