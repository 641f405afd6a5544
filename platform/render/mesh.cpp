#include "platform/render/mesh.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl.h"
#include "platform/render/gpu_layout.h"

namespace engine {

Mesh::Mesh(MeshData data) : data_(std::move(data)) {
    if (data_.positions.empty()) return;
    Vector3 lo = data_.positions[0], hi = lo;
    for (auto& p : data_.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    center_ = (lo + hi) * 0.5f;
    for (auto& p : data_.positions) radius_ = std::max(radius_, Vector3::Distance(p, center_));
}

Mesh::~Mesh() { Release(); }

void Mesh::Release() {
    if (gpu_.vao && gpu_.context == gl::ActiveContext()) {
        glDeleteVertexArrays(1, &gpu_.vao);
        glDeleteBuffers(1, &gpu_.vbo);
        glDeleteBuffers(1, &gpu_.ibo);
    }
    gpu_ = Gpu{};
}

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

const Mesh::Gpu& Mesh::Upload(uint64_t contextId, uint32_t instanceBuffer) {
    if (gpu_.vao && gpu_.context == contextId) return gpu_;
    gpu_ = Gpu{};  // a copy in a context that is gone cannot be deleted
    gpu_.context = contextId;

    const MeshData& d = data_;
    const size_t n = d.positions.size();
    std::vector<GpuVertex> verts;
    std::vector<uint32_t> indices;
    auto vertexAt = [&](size_t i) {
        GpuVertex v{};
        v.position = d.positions[i];
        v.normal = i < d.normals.size() ? d.normals[i] : Vector3::up();
        Color c = i < d.colors.size() ? d.colors[i] : Color::white();
        v.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        v.uv = i < d.uvs.size() ? d.uvs[i] : Vector2::zero();
        if (i < d.boneIndices.size()) v.bones = d.boneIndices[i];
        if (i < d.boneWeights.size()) {
            auto w = d.boneWeights[i];
            float sum = w[0] + w[1] + w[2] + w[3];
            if (sum <= 0) w = {1, 0, 0, 0}, sum = 1;
            for (int k = 0; k < 4; ++k) v.weights[k] = w[k] / sum;
        } else {
            v.weights = {1, 0, 0, 0};
        }
        return v;
    };
    const bool flat = d.normals.size() != n;
    if (!flat) {
        verts.reserve(n);
        for (size_t i = 0; i < n; ++i) verts.push_back(vertexAt(i));
    }
    for (const auto& sub : d.submeshes) {
        gpu_.first.push_back(static_cast<uint32_t>(indices.size()));
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            if (!flat) {
                indices.insert(indices.end(), {a, b, c});
                continue;
            }
            // No normals given: each triangle gets its own face normal, the
            // faceted low-poly look.
            Vector3 fn = Vector3::Cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]).normalized();
            for (uint32_t i : {a, b, c}) {
                GpuVertex v = vertexAt(i);
                v.normal = fn;
                indices.push_back(static_cast<uint32_t>(verts.size()));
                verts.push_back(v);
            }
        }
        gpu_.count.push_back(static_cast<uint32_t>(indices.size()) - gpu_.first.back());
    }

    glGenVertexArrays(1, &gpu_.vao);
    glBindVertexArray(gpu_.vao);
    glGenBuffers(1, &gpu_.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu_.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    BindMeshAttributes();
    BindInstanceAttributes(instanceBuffer);
    glBindVertexArray(0);
    return gpu_;
}

}  // namespace engine
