/*
 * Generates cubes, spheres and flat grids as indexed triangles. Each function fills parallel
 * arrays with one position, normal, colour and uv per vertex, then writes the indices into submesh
 * 0. A quad a, b, c, d becomes the triangles a-b-c and a-c-d, wound clockwise from the visible
 * side because the renderer sets GL_CW as the front face.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"

namespace engine::Primitives {

MeshData Cube(float size, Color color) {
    MeshData m;
    m.submeshes.resize(1);
    float h = size * 0.5f;
    // Each face: its normal and two axes spanning it, chosen so the corners
    // run clockwise seen from outside.
    struct Face {
        Vector3 n, u, v;
    };
    // In every row u × v is -n; swapping or negating one axis alone would reverse that face's
    // winding.
    const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // Faces share no vertices, since each corner needs its own face's normal: 24 vertices and
        // 36 indices in all.
        auto base = static_cast<uint32_t>(m.positions.size());
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (auto& c : corners) {
            m.positions.push_back((f.n + f.u * c[0] + f.v * c[1]) * h);
            m.normals.push_back(f.n);
            m.colors.push_back(color);
            m.uvs.push_back({c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f});
        }
        m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

MeshData Sphere(float radius, int segments, Color color) {
    MeshData m;
    m.submeshes.resize(1);
    // Taken before segments is clamped, hence its own minimum: 16 segments give 8 rings, and 0
    // gives 2 rings of 3 segments.
    int rings = std::max(segments / 2, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * r / rings;  // 0 at the top
        // The last column repeats the first one's positions with u = 1, so the texture does not
        // run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * Mathf::PI * s / segments;
            Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.colors.push_back(color);
            m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    auto idx = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Clockwise seen from outside (theta grows toward +z from +x).
            uint32_t a = idx(r, s), b = idx(r, s + 1), c = idx(r + 1, s + 1), d = idx(r + 1, s);
            // At each pole two corners of the quad meet, so one of its two triangles has
            // practically no area.
            m.submeshes[0].insert(m.submeshes[0].end(), {a, b, c, a, c, d});
        }
    return m;
}

MeshData Plane(float width, float length, int cells, Color color) {
    MeshData m;
    m.submeshes.resize(1);
    // Zero cells would divide by zero below; 2 cells give 9 vertices and 8 triangles.
    cells = std::max(cells, 1);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            m.positions.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * length});
            m.normals.push_back(Vector3::up());
            m.colors.push_back(color);
            m.uvs.push_back({u, v});
        }
    auto idx = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Seen from above: x right, z up the screen, so clockwise is
            // (i, j) → (i, j+1) → (i+1, j+1).
            uint32_t a = idx(i, j), b = idx(i, j + 1), c = idx(i + 1, j + 1), d = idx(i + 1, j);
            m.submeshes[0].insert(m.submeshes[0].end(), {a, b, c, a, c, d});
        }
    return m;
}

MeshData GradedPlane(float width, float length, int columns, float firstRow, float growth, Color color) {
    MeshData m;
    m.submeshes.resize(1);
    columns = std::max(columns, 1);
    growth = std::max(growth, 1.0f);
    // A row is at least a ten-thousandth of the length, so the loop below ends even with a first
    // row of 0 and growth 1.
    firstRow = std::max(firstRow, length * 1e-4f);
    const float widest = width / columns;
    std::vector<float> rows{0}, cells;  // row edges, and each edge's cell width
    // The width is pushed before the exit test, so the far edge gets one too and both lists end
    // equally long. With length 10, firstRow 1, growth 2 and widest 4, rows become 0, 1, 3, 7, 10
    // and cells 1, 2, 4, 4, 4.
    for (float depth = firstRow;; depth *= growth) {
        cells.push_back(std::min(depth, widest));
        if (rows.back() >= length) break;
        rows.push_back(std::min(rows.back() + depth, length));
    }
    // Per row: the two side edges, then the even cells between them.
    const int across = columns + 3;
    for (size_t j = 0; j < rows.size(); ++j) {
        // Half the span of the inner cells: 10 columns of width 1 run from -5 to 5, and on a plane
        // 40 wide the side vertices stand at -20 and 20.
        const float inner = cells[j] * columns * 0.5f;
        for (int i = 0; i < across; ++i) {
            float x = i == 0 ? -width * 0.5f : i == across - 1 ? width * 0.5f : -inner + cells[j] * (i - 1);
            float v = length > 0 ? rows[j] / length : 0;
            m.positions.push_back({x, 0, rows[j] - 0.5f * length});
            m.normals.push_back(Vector3::up());
            m.colors.push_back(color);
            m.uvs.push_back({width > 0 ? x / width + 0.5f : 0.5f, v});
        }
    }
    auto idx = [&](int i, size_t j) { return static_cast<uint32_t>(j * across + i); };
    // A side cell is skipped only when both its edges are at full width; if just the far one is, a
    // triangular gap remains to be filled. The skipped cells' vertices still exist, so the stride
    // in idx holds.
    for (size_t j = 0; j + 1 < rows.size(); ++j)
        for (int i = 0; i + 1 < across; ++i) {
            // Where the inner cells already reach the sides, the side cells
            // are empty: no triangles for them.
            if ((i == 0 || i == across - 2) && cells[j] >= widest && cells[j + 1] >= widest) continue;
            uint32_t a = idx(i, j), b = idx(i, j + 1), c = idx(i + 1, j + 1), d = idx(i + 1, j);
            m.submeshes[0].insert(m.submeshes[0].end(), {a, b, c, a, c, d});
        }
    return m;
}

}  // namespace engine::Primitives
