// Private: the vertex and instance layouts the shaders read, and the
// attribute locations they are bound to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/vector.h"

namespace engine {

struct GpuVertex {
    Vector3 position;
    Vector3 normal;
    std::array<uint8_t, 4> color;
    Vector2 uv;
    std::array<uint8_t, 4> bones;
    std::array<float, 4> weights;
};

// One per drawn object in an instanced call: its pose (column-major 4 × 4).
struct GpuInstance {
    float model[16];
};

enum AttributeLocation {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kUv = 3,
    kBones = 4,
    kWeights = 5,
    kModel0 = 6,  // 6..9: instance pose columns
};

void BindMeshAttributes();  // for the bound vertex buffer
// Points the pose attributes at `firstInstance` in the buffer (GL 3.3 and
// GLES 3.0 have no base-instance draws).
void BindInstanceAttributes(uint32_t instanceBuffer, size_t firstInstance = 0);

}  // namespace engine
