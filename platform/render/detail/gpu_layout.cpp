/*
 * Describes the vertex and instance structs to GL as attribute pointers, and holds the active
 * context id. Both bind functions record into the bound vertex array object.
 */
#include "platform/render/detail/gpu_layout.h"

#include <cstddef>

#include "platform/render/detail/gl.h"

namespace engine {

namespace gl {
uint64_t& ActiveContext() {
    static uint64_t id = 0;
    return id;
}
}  // namespace gl

namespace {
// With a buffer bound, GL reads the pointer argument as a byte offset.
const void* Offset(size_t o) { return reinterpret_cast<const void*>(o); }
}  // namespace

void BindMeshAttributes() {
    const GLsizei s = sizeof(GpuVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kColor);
    // Normalized, so a byte of 255 reaches the shader as 1.0; the bone indices below use the
    // integer call to stay whole numbers.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(kBones);
    glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_BYTE, s, Offset(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(kWeights);
    glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, s, Offset(offsetof(GpuVertex, weights)));
}

void BindInstanceAttributes(uint32_t instanceBuffer, size_t firstInstance) {
    // Attribute pointers capture the buffer bound at that moment, so this must come first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel0 + c);
        // A column is 16 bytes and an instance 64: instance 2, column 1 starts at byte 144.
        glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              Offset(firstInstance * sizeof(GpuInstance) + c * 16));
        glVertexAttribDivisor(kModel0 + c, 1);
    }
}

}  // namespace engine
